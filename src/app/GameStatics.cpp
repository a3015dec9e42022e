/*
 * Returns singletons, the popup stack and the asset loader to their starting state; the assets are
 * reset last, after the popup stack has been emptied.
 */
#include "app/GameStatics.h"

#include "app/GlobalConfig.h"
#include "app/MainScene.h"
#include "app/PopupManager.h"
#include "app/StartScene.h"
#include "core/SoundPlayer.h"
#include "data/AssetLoader.h"
#include "persistence/SaveData.h"

void GameStatics::ResetAll() {
    MainScene::InitializeSingleton();
    StartScene::InitializeSingleton();
    GlobalConfig::InitializeSingleton();
    SoundPlayer::InitializeSingleton();
    PopupManager::InitializeSingleton();
    SaveData::InitializeSingleton();
    PopupManager::ResetOpenedPopups();
    AssetLoader::Reset();
}
