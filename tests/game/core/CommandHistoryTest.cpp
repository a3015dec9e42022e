/*
 * Checks an undo history whose steps have already taken effect when they are recorded. Change adds
 * to a plain total and then records the matching AddStep, so undoing and redoing can be followed
 * by comparing that total with sums worked out by hand. The cases cover the undo and redo sides,
 * the capacity, merging by group, and a step whose own Undo and Redo try to record further
 * changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CommandHistory.h"

namespace {

// A step that adds `amount` to a shared total; steps of the same non-zero group merge.
class AddStep : public Command {
  public:
    AddStep(int& total, int amount, int group = 0) : total(total), amount(amount), group(group) {}
    void Undo() override { total -= amount; }
    void Redo() override { total += amount; }
    // Takes over the following step by adding its amount, so one Undo then subtracts both: 1 and 2
    // become 3. On false this step stays as it was. Group 0 is refused even against another group
    // 0, and the cast turns away steps of a different type.
    bool Merge(const Command& next) override {
        const auto* add = dynamic_cast<const AddStep*>(&next);
        if (!add || group == 0 || add->group != group) return false;
        amount += add->amount;
        return true;
    }

  private:
    int& total;
    int amount;
    int group;
};

// Makes the change of `amount` and records it.
void Change(CommandHistory& history, int& total, int amount, int group = 0) {
    // The amount is applied here, so Record has to store the step without running its Redo, or the
    // amount would count twice.
    total += amount;
    history.Record(std::make_unique<AddStep>(total, amount, group));
}

TEST(CommandHistoryTest, UndoRedoAndANewChangeForgettingTheRedoSteps) {
    CommandHistory history(100);
    int total = 0;
    EXPECT_FALSE(history.Undo()) << "nothing to undo";
    EXPECT_FALSE(history.Redo()) << "nothing to redo";
    Change(history, total, 1);
    Change(history, total, 10);
    Change(history, total, 100);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(total, 1);
    EXPECT_EQ(history.RedoCount(), 2u);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(total, 11);
    Change(history, total, 1000);
    EXPECT_FALSE(history.CanRedo()) << "a new change forgets what was undone";
    EXPECT_EQ(history.UndoCount(), 3u);
    // Undo returns false once no step is left, which ends the loop. The total goes from 1011 to
    // 11, 1 and 0.
    while (history.Undo()) {
    }
    EXPECT_EQ(total, 0);
}

TEST(CommandHistoryTest, PastItsCapacityTheOldestStepsFallOff) {
    CommandHistory history(100);
    int total = 0;
    for (int i = 1; i <= 130; ++i) Change(history, total, i);
    EXPECT_EQ(history.UndoCount(), 100u);
    while (history.Undo()) {
    }
    // 1 to 130 sum to 8515. The 100 steps still held, 31 to 130, take back 8050 and leave 465, the
    // sum of 1 to 30.
    EXPECT_EQ(total, 30 * 31 / 2) << "the first 30 steps are kept as done";
    while (history.Redo()) {
    }
    EXPECT_EQ(total, 130 * 131 / 2);
    EXPECT_EQ(history.UndoCount(), 100u);
}

TEST(CommandHistoryTest, MergingStopsAtAnUndoAndAtAnotherGroup) {
    CommandHistory history(100);
    int total = 0;
    const struct {
        int amount;
        int group;
        bool undoAfter;
        size_t steps;
    } cases[] = {
        {1, 7, false, 1},  {2, 7, false, 1},  // one gesture: one step
        {4, 0, false, 2},                     // group 0 never merges
        {8, 9, true, 2},                      // a new gesture, undone at once
        {16, 9, false, 3},                    // after an undo a change is a step of its own
    };
    for (const auto& c : cases) {
        Change(history, total, c.amount, c.group);
        if (c.undoAfter) history.Undo();
        EXPECT_EQ(history.UndoCount(), c.steps) << "after adding " << c.amount;
    }
    // The total is 23 here, from steps of 3, 4 and 16. These two undos bring it to 7 and then to
    // 3.
    history.Undo();
    history.Undo();
    EXPECT_EQ(total, 3) << "the merged gesture is undone last, in one go";
    history.Undo();
    EXPECT_EQ(total, 0);
}

TEST(CommandHistoryTest, ChangesMadeWhileUndoingAreNotRecorded) {
    CommandHistory history(100);
    int total = 0;
    // A step whose undo goes through a path that records changes, as the app's do.
    class RecordingStep : public Command {
      public:
        RecordingStep(CommandHistory& history, int& total) : history(history), total(total) {}
        void Undo() override {
            EXPECT_TRUE(history.IsApplying());
            Change(history, total, -1);
        }
        void Redo() override { Change(history, total, 1); }

      private:
        CommandHistory& history;
        int& total;
    };
    total = 1;
    history.Record(std::make_unique<RecordingStep>(history, total));
    // The Change inside the step's Undo must move the total without adding an undo step or
    // clearing the redo side, or the counts below would differ.
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(total, 0);
    EXPECT_EQ(history.UndoCount(), 0u);
    EXPECT_EQ(history.RedoCount(), 1u) << "the redo step survives its own undo";
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_FALSE(history.IsApplying());
}

}  // namespace
