#pragma once

#include "CommandLine.h"
#include "ScriptHost.h"

// The running app as automation scripts see it: frames, input, screenshots and the state that
// scripts check, on top of the engine and the game.
class AppHost : public ScriptHost {
  public:
    void Frame() override;
    engine::Node* FindNode(const std::string& path) override;
    engine::Vec2 ScreenCentre(engine::Node* node) override;
    void PointerDown(int finger, engine::Vec2 screenPoint) override;
    void PointerMove(int finger, engine::Vec2 screenPoint) override;
    void PointerUp(int finger, engine::Vec2 screenPoint) override;
    bool Key(const std::string& name, bool down) override;
    void Text(const std::string& utf8) override;
    void EndEditing() override;
    void Focus(bool gained) override;
    void AdvanceDays(int days) override;
    bool Screenshot(const std::string& file) override;
    bool ShownText(engine::Node* node, std::string& text) override;
    bool Pref(const std::string& key, std::string& value, bool& isInt) override;
    bool EventSent(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& params) override;
    bool DumpPrefs(const std::string& file) override;
    bool DumpTree(const std::string& file) override;
    void AnswerGallery(const std::string& file) override;
    bool Debug(const std::string& name, const std::vector<std::string>& args,
               const std::string& text, std::string& error) override;
    int LogCount(const std::string& needle) override;
    bool QuitRequested() override;
    void CloseWindow() override;
    bool Idle(float seconds) override;

  private:
    // Screen point (upper-left origin) to the engine's logical space (lower-left origin).
    static engine::Vec2 ToLogical(engine::Vec2 screenPoint);
    // Seconds of processor time the process has used so far, every thread counted.
    static double ProcessorSeconds();
};
