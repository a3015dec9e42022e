#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

// What the automation script runner needs from the running app. Points are screen pixels with
// the origin at the upper-left corner, as in a screenshot.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    // Runs one frame.
    virtual void Frame() = 0;
    // The node at PATH ("Scene/Root/Child" or "//A/B", see ScriptPath), or null.
    virtual engine::Node* FindNode(const std::string& path) = 0;
    // The centre of a node's rectangle on screen.
    virtual engine::Vec2 ScreenCentre(engine::Node* node) = 0;
    virtual void PointerDown(int finger, engine::Vec2 screenPoint) = 0;
    virtual void PointerMove(int finger, engine::Vec2 screenPoint) = 0;
    virtual void PointerUp(int finger, engine::Vec2 screenPoint) = 0;
    // Presses or releases a key named as in SDL ("escape", "return", "a"); false when unknown.
    virtual bool Key(const std::string& name, bool down) = 0;
    // Text typed into the focused field.
    virtual void Text(const std::string& utf8) = 0;
    // Ends editing of the focused field, as leaving it does.
    virtual void EndEditing() = 0;
    virtual void Focus(bool gained) = 0;
    virtual void AdvanceDays(int days) = 0;
    virtual bool Screenshot(const std::string& file) = 0;
    // The text a node shows (its own or its first text below), false when it shows none.
    virtual bool ShownText(engine::Node* node, std::string& text) = 0;
    // A preference as text (integers in decimal); false when the key is absent.
    virtual bool Pref(const std::string& key, std::string& value, bool& isInt) = 0;
    // True when an analytics event with this name and these parameters was sent.
    virtual bool EventSent(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& params) = 0;
    virtual bool DumpPrefs(const std::string& file) = 0;
    virtual bool DumpTree(const std::string& file) = 0;
    // Answers the next gallery pick with a file (empty: the user cancels).
    virtual void AnswerGallery(const std::string& file) = 0;
    // Runs a named debug action (test builds) with its words, or with `text` (the words as
    // written) for an action that reads its line's text; false when unknown or it failed.
    virtual bool Debug(const std::string& name, const std::vector<std::string>& args,
                       const std::string& text, std::string& error) = 0;
    // Number of log lines written by the app that contain `needle`.
    virtual int LogCount(const std::string& needle) = 0;
    // True when the app asked to quit.
    virtual bool QuitRequested() = 0;
    // The window manager asks the app to close (its close button, Alt+F4).
    virtual void CloseWindow() = 0;
    // Runs the app's own resting loop for `seconds` of real time and logs what it did; false
    // when the app has no such loop (headless runs).
    virtual bool Idle(float seconds) = 0;
};
