/*
 * Starts loading the next scene when the component starts and copies the load's progress to an
 * image once per frame. The coroutine keeps the operation it polls alive until that reports done.
 */
#include "app/LoadingScene.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/World.h"

MIMBREL_REGISTER_COMPONENT(LoadingScene)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(LoadingScene, "", {{"progressBar", Node}})

void LoadingScene::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    // Without the key progressBar stays null, and the load runs without a display.
    if (fields.contains("progressBar"))
        progressBar = binder.Find<engine::Image>(fields, "progressBar");
}

void LoadingScene::Start() {
    StartCoroutine(LoadScene());
}

engine::Routine LoadingScene::LoadScene() {
    std::shared_ptr<engine::AsyncOperation> operation =
        engine::World::Instance().LoadSceneAsync(NextSceneName);
    while (!operation->isDone) {
        if (progressBar) progressBar->SetFillAmount(operation->progress);
        co_await engine::NextFrame{};
    }
}
