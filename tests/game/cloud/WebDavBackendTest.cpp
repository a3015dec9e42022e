#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "cloud/CloudSync.h"
#include "cloud/WebDavBackend.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

// The WebDAV server the tests run against.
constexpr const char* Lighttpd = "/usr/sbin/lighttpd";

// A loopback port that nothing listens on right now.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// True when something accepts connections on the loopback port.
bool Listens(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// lighttpd with mod_webdav and basic authentication on a free loopback port, serving a scratch
// folder; the user "ana" with the password "secret".
class WebDavBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        ASSERT_TRUE(std::filesystem::exists(Lighttpd))
            << Lighttpd << " is missing: scripts/install-deps installs lighttpd";
        std::filesystem::create_directories(folder.Path() / "www");
        port = FreePort();
        std::ofstream(folder.Path() / "users") << "ana:secret\n";
        const std::string root = folder.Path().string();
        std::ofstream(folder.Path() / "lighttpd.conf")
            << "server.document-root = \"" << root << "/www\"\n"
            << "server.port = " << port << "\nserver.bind = \"127.0.0.1\"\n"
            << "server.errorlog = \"" << root << "/error.log\"\n"
            << "server.modules = (\"mod_webdav\", \"mod_auth\", \"mod_authn_file\")\n"
            << "webdav.activate = \"enable\"\nwebdav.is-readonly = \"disable\"\n"
            << "auth.backend = \"plain\"\nauth.backend.plain.userfile = \"" << root << "/users\"\n"
            << "auth.require = (\"/\" => (\"method\" => \"basic\", \"realm\" => \"cloud\", "
               "\"require\" => \"valid-user\"))\n";
        Start();
        url = "http://127.0.0.1:" + std::to_string(port) + "/mimbrel-cloud.json";
        credentials = Credentials("secret");
    }
    void TearDown() override { Stop(); }

    void Start() {
        const std::string config = (folder.Path() / "lighttpd.conf").string();
        const char* argv[] = {Lighttpd, "-D", "-f", config.c_str(), nullptr};
        ASSERT_EQ(
            ::posix_spawn(&server, Lighttpd, nullptr, nullptr, const_cast<char**>(argv), environ),
            0);
        for (int i = 0; i < 200 && !Listens(port); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ASSERT_TRUE(Listens(port)) << "lighttpd did not start";
    }
    void Stop() {
        if (server <= 0) return;
        ::kill(server, SIGKILL);
        ::waitpid(server, nullptr, 0);
        server = 0;
    }
    // A credentials file for "ana" with `password`.
    std::filesystem::path Credentials(const std::string& password) {
        const std::filesystem::path file = folder.Path() / ("credentials-" + password);
        std::ofstream(file) << "ana\n" << password << "\n";
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return file;
    }
    // A device's copy owning `item`, with `cookies`.
    static CloudDocument Copy(int item, int cookies = 300) {
        CloudDocument document;
        document.Set("PurchasedItems", "[" + std::to_string(item) + "]");
        document.Set("Cookie", cookies);
        document.Set("IsSaved", true);
        return document;
    }

    engine::TempFolder folder;
    int port = 0;
    pid_t server = 0;
    std::string url;
    std::filesystem::path credentials;
};

// A copy saved to the server reads back whole, and a second save merges with it.
TEST_F(WebDavBackendTest, SavesAndRestores) {
    WebDavBackend backend(url, credentials);
    ASSERT_TRUE(backend.IsSignedIn());
    EXPECT_EQ(backend.Read().status, CloudBackend::ReadResult::Status::Absent);
    CloudDocument written;
    std::string error;
    ASSERT_EQ(CloudSync::Upload(backend, Copy(5, 5000), nullptr, written, error),
              CloudSync::Result::Written)
        << error;
    const CloudBackend::ReadResult read = backend.Read();
    ASSERT_EQ(read.status, CloudBackend::ReadResult::Status::Found) << read.error;
    EXPECT_FALSE(read.tag.empty());
    EXPECT_EQ(CloudDocument::Parse(read.text, error), written);
    ASSERT_EQ(CloudSync::Upload(backend, Copy(6, 20), &written, written, error),
              CloudSync::Result::Written);
    EXPECT_EQ(written.Value("PurchasedItems"), "[6,5]");
    EXPECT_EQ(written.Value("Cookie"), 20);
    EXPECT_EQ(backend.Write("stale", read.tag).status, CloudBackend::WriteResult::Status::Conflict);

    // A damaged copy on the server is kept beside it before the next save writes over it.
    ASSERT_EQ(backend.Write("damaged", backend.Read().tag).status,
              CloudBackend::WriteResult::Status::Written);
    ASSERT_EQ(CloudSync::Upload(backend, Copy(7), nullptr, written, error),
              CloudSync::Result::Written)
        << error;
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "www"))
        if (entry.path().filename().string().starts_with("mimbrel-cloud.json.damaged-")) ++aside;
    EXPECT_EQ(aside, 1);
}

// Two devices writing at once through the server lose neither's items.
TEST_F(WebDavBackendTest, TwoDevicesAtOnceLoseNoChange) {
    constexpr int Rounds = 8;
    auto device = [&](int first) {
        WebDavBackend backend(url, credentials);
        for (int i = 0; i < Rounds; ++i) {
            CloudDocument written;
            std::string error;
            ASSERT_EQ(CloudSync::Upload(backend, Copy(first + i), nullptr, written, error),
                      CloudSync::Result::Written)
                << error;
        }
    };
    std::thread a(device, 1000), b(device, 2000);
    a.join();
    b.join();
    std::string error;
    const auto stored = CloudDocument::Parse(WebDavBackend(url, credentials).Read().text, error);
    ASSERT_TRUE(stored) << error;
    const std::string items = stored->Value("PurchasedItems").get<std::string>();
    for (int i = 0; i < Rounds; ++i) {
        EXPECT_NE(items.find(std::to_string(1000 + i)), std::string::npos) << items;
        EXPECT_NE(items.find(std::to_string(2000 + i)), std::string::npos) << items;
    }
}

// A wrong password is refused and writes nothing; a server that stops, or is not there, fails
// the upload and leaves the stored copy as it was.
TEST_F(WebDavBackendTest, RefusalsAndFailuresChangeNothing) {
    WebDavBackend backend(url, credentials);
    CloudDocument written;
    std::string error;
    ASSERT_EQ(CloudSync::Upload(backend, Copy(5), nullptr, written, error),
              CloudSync::Result::Written);
    const std::string stored = backend.Read().text;

    WebDavBackend wrong(url, Credentials("wrong"));
    EXPECT_EQ(wrong.Read().status, CloudBackend::ReadResult::Status::Refused);
    EXPECT_EQ(CloudSync::Upload(wrong, Copy(6), nullptr, written, error),
              CloudSync::Result::Refused);

    // A server that takes the request and closes the connection halfway through the upload.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    ::listen(listener, 1);
    std::thread dropping([listener] {
        const int connection = ::accept(listener, nullptr, nullptr);
        char buffer[256];
        ::recv(connection, buffer, sizeof buffer, 0);
        ::close(connection);
    });
    WebDavBackend halfway("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/c",
                          credentials);
    CloudDocument big = Copy(7);
    big.Set("Character_1", std::string(1 << 20, 'x'));
    const CloudBackend::WriteResult cut = halfway.Write(big.ToText(), "");
    dropping.join();
    ::close(listener);
    EXPECT_EQ(cut.status, CloudBackend::WriteResult::Status::Failed);
    EXPECT_FALSE(cut.error.empty());

    Stop();
    EXPECT_EQ(CloudSync::Upload(backend, Copy(8), nullptr, written, error),
              CloudSync::Result::Failed);
    EXPECT_EQ(backend.Read().status, CloudBackend::ReadResult::Status::Failed);
    Start();
    EXPECT_EQ(backend.Read().text, stored);
}

// Credentials travel only over https, or plain http to this machine, and never in the address.
TEST_F(WebDavBackendTest, AcceptsOnlySafeAddresses) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://dav.example.org/mimbrel.json", true},
        {"http://127.0.0.1:8080/c.json", true},
        {"http://localhost/c.json", true},
        {"http://dav.example.org/c.json", false},
        {"https://ana:secret@dav.example.org/c.json", false},
        {"ftp://dav.example.org/c.json", false},
        {"not an address", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(WebDavBackend::IsAcceptedUrl(c.url, why), c.accepted) << c.url << why;
        EXPECT_EQ(why.find("secret"), std::string::npos);
    }
}

}  // namespace
