#pragma once

#include <filesystem>
#include <string>

// A small content folder in a fresh temporary directory, and runs of the content tool on it.
class ContentFolder {
  public:
    // What a run of the tool gave.
    struct Run {
        int exitCode = -1;
        // Standard output and error together.
        std::string output;
    };

    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // Writes `text` to `relative` below the content folder, creating folders.
    void Write(const std::string& relative, const std::string& text) const;
    // Runs the tool on the folder for `groups` ("all" for every package) into Output().
    Run Build(const std::string& groups = "all") const;

    std::filesystem::path Content() const { return root / "content"; }
    std::filesystem::path Output() const { return root / "data"; }
    std::filesystem::path Cache() const { return root / "cache"; }

    // An SVG canvas of `width` x `height` with one filled rectangle.
    static std::string RectSvg(int width, int height, int x, int y, int w, int h,
                               const std::string& colour = "#e05080");

  private:
    std::filesystem::path root;
};
