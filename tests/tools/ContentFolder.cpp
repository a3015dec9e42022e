/*
 * Gives the tests a private directory to fill with content and a way to run the real content tool
 * on it as a child process. Write puts inputs below Content(), Build passes the three folder paths
 * to the tool and returns its exit code with its log, and the destructor deletes the whole tree.
 * Output and cache stay in place between Build calls on one object.
 */
#include "ContentFolder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

ContentFolder::ContentFolder() {
    std::random_device device;
    root = std::filesystem::temp_directory_path() /
           ("mimbrel-content-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(root / "content");
}

ContentFolder::~ContentFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(root, ec);
}

void ContentFolder::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path path = Content() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // following Build.
    std::ofstream(path, std::ios::binary) << text;
}

ContentFolder::Run ContentFolder::Build(const std::string& groups) const {
    std::filesystem::path log = root / "run.log";
    // Paths are quoted, but `groups` is not, so the shell splits "parts itemicons" into two
    // arguments.
    std::string command = std::string("'") + MIMBREL_CONTENT_TOOL + "' --content '" +
                          Content().string() + "' --output '" + Output().string() + "' --cache '" +
                          Cache().string() + "' " + groups + " > '" + log.string() + "' 2>&1";
    Run run;
    int status = std::system(command.c_str());
    // A run ended by a signal has no exit code and gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

std::string ContentFolder::RectSvg(int width, int height, int x, int y, int w, int h,
                                   const std::string& colour) {
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\"><rect x=\"" << x << "\" y=\"" << y
        << "\" width=\"" << w << "\" height=\"" << h << "\" fill=\"" << colour << "\"/></svg>";
    return svg.str();
}
