#pragma once

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "support/FreshSaveFixture.h"

// Small tables and a fresh save in a temporary data folder for the economy's tests.
//
// Pool of the random box: variations 100100010 and 200100010 of the plain eye 100010, 100100060
// of the rare eye 100060 (300100010 is not a random-box variation); the two-colour versions of
// the plain front hair 500010 and the rare 500020. Left out: 500030 (a gradient of its own),
// 500100 (a boutique part), 600010 (a set part). Boutique 1: the top 700100 with variations
// 100700100, 200700100, 300700100, the background 1604 and the package object 200008200.
class EconomyFixture : public FreshSaveFixture {
  protected:
    void SetUp() override {
        FreshSaveFixture::SetUp();
        ASSERT_TRUE(
            PartsData::LoadData("100010,i,eye_010,Eye,0,0,0,0,0,0,0,0,0,0,0,0\n"
                                "100060,i,eye_060,Eye,0,0,0,0,0,0,0,1,1,0,0,0\n"
                                "500010,i,hf_010,HairFront,0,0,0,0,0,0,0,0,0,0,0,0\n"
                                "500020,i,hf_020,HairFront,0,0,0,0,0,0,0,0,1,0,0,0\n"
                                "500030,i,hf_030,HairFront,0,0,0,0,0,0,1,0,0,0,0,0\n"
                                "500100,i,hf_100,HairFront,0,1,0,0,0,0,0,0,0,0,0,0\n"
                                "600010,i,hb_010,HairBack,0,0,1,1,0,0,0,0,0,0,0,0\n"
                                "700100,i,top_100,Top,1,1,0,0,0,0,0,0,0,0,0,0"));
        ASSERT_TRUE(
            ColorVariationData::LoadData("100100010,100010,eye_010,1,D49A4A,,,,,,1\n"
                                         "200100010,100010,eye_010,2,7FA6E0,,,,,,1\n"
                                         "300100010,100010,eye_010,3,7CC48A,,,,,,0\n"
                                         "100100060,100060,eye_060,1,FFFFFF,,,,,,1\n"
                                         "100700100,700100,top_100,1,FF0000,,,,,,0\n"
                                         "200700100,700100,top_100,2,00FF00,,,,,,0\n"
                                         "300700100,700100,top_100,3,0000FF,,,,,,0"));
        ASSERT_TRUE(
            BackgroundData::LoadData("1604,i,bg_011,BackgroundImage,1,0,0,0\n"
                                     "200008200,i,obj_082,Object,1,0,0,1"));
        saveData = SaveData::Instance();
        saveData->Load();
    }
    void TearDown() override {
        PartsData::LoadData("");
        ColorVariationData::LoadData("");
        BackgroundData::LoadData("");
        FreshSaveFixture::TearDown();
    }

    SaveData* saveData = nullptr;
};
