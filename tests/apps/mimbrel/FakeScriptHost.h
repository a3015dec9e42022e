#pragma once

#include <string>
#include <vector>

#include "ScriptHost.h"
#include "ScriptImage.h"
#include "engine/core/Log.h"
#include "engine/scene/ScriptPath.h"
#include "engine/scene/World.h"

// A script host without an app: it writes what the runner asks of it into a journal, finds nodes
// in the engine's world as the app's host does, reads log lines from the engine's log as the app's
// host does, and quits when a chosen key is pressed.
class FakeScriptHost : public ScriptHost {
  public:
    // One entry per frame ("frame") and per input ("down", "up", "move", "key NAME", "text T").
    std::vector<std::string> journal;
    // The key whose press makes the app quit; empty: no key quits.
    std::string quitKey;
    bool quit = false;

    void Frame() override { journal.push_back("frame"); }
    engine::Node* FindNode(const std::string& path) override {
        return engine::ScriptPath::Find(path);
    }
    engine::Vec2 ScreenCentre(engine::Node*) override { return {}; }
    void PointerDown(int, engine::Vec2) override { journal.push_back("down"); }
    void PointerMove(int, engine::Vec2) override { journal.push_back("move"); }
    void PointerUp(int, engine::Vec2) override { journal.push_back("up"); }
    bool Key(const std::string& name, bool down) override {
        if (name == "no-such-key") return false;
        if (down) journal.push_back("key " + name);
        if (down && name == quitKey) quit = true;
        return true;
    }
    void Text(const std::string& utf8) override { journal.push_back("text " + utf8); }
    void EndEditing() override {}
    void Focus(bool) override {}
    void AdvanceDays(int) override {}
    // What a screenshot shows.
    ScriptImage screen;

    bool Screenshot(const std::string& file) override { return screen.Save(file); }
    bool ShownText(engine::Node*, std::string&) override { return false; }
    bool Pref(const std::string& key, std::string& value, bool& isInt) override {
        isInt = false;
        if (key == "Option")
            value = R"({"sound":true,"newItemVersion":3,"name":"Ann"})";
        else if (key == "Owned")
            value = "[5,7]";
        else if (key == "NoneOwned")
            value = "{}";
        else
            return false;
        return true;
    }
    // Only "sent" was sent, with the parameter a=1.
    bool EventSent(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& params) override {
        for (const auto& [k, v] : params)
            if (k != "a" || v != "1") return false;
        return name == "sent";
    }
    bool DumpPrefs(const std::string&) override { return true; }
    bool DumpTree(const std::string&) override { return true; }
    void AnswerGallery(const std::string&) override {}
    bool Debug(const std::string&, const std::vector<std::string>&, const std::string&,
               std::string&) override {
        return true;
    }
    int LogCount(const std::string& needle) override { return engine::Log::Count(needle); }
    bool QuitRequested() override { return quit; }
    void CloseWindow() override { journal.push_back("close"); }
    bool Idle(float) override { return false; }
};
