/*
 * Passes the go-to on as a review request to the shell.
 */
#include "economy/MissionWriteReview.h"

#include "app/ShellEvents.h"

void MissionWriteReview::OnGoto() {
    ShellEvents::StoreReviewAsked.Publish(Signal{});
}
