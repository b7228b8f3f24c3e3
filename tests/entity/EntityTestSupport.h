#pragma once

#include "Entity/EntityMgr.h"
#include "Entity/JsonReader.h"
#include "Entity/Player.h"
#include "stage/base/Ref.h"
#include "stage/core/FileUtils.h"
#include "stage/core/UserDefault.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// A fresh store in a scratch folder and an empty document cache for every test; tables come from
// the shipped content unless a test parses its own text first (JsonReader::openFromMemory).
class EntityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::FileUtils::getInstance()->setResourceDirectory(testsupport::resDir());
        dir_ = testsupport::makeTempDir();
        stage::UserDefault::destroyInstance();
        stage::UserDefault::setStorePath(dir_ + "/UserDefault.sqlite");
        JsonReader::instance()->purgeAll();
    }
    void TearDown() override {
        EntityMgr::destroyInstance();
        stage::UserDefault::destroyInstance();
        JsonReader::instance()->purgeAll();
        stage::AutoreleasePool::drain();
    }
    static void useTable(const char* path, const std::string& json) {
        JsonReader::instance()->openFromMemory(path, json);
    }
    static Player* startPlayer() { return EntityMgr::instance()->createPlayer(); }
    static stage::UserDefault* store() { return stage::UserDefault::getInstance(); }

    std::string dir_;
};
