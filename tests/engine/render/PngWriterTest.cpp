/*
 * Writes PNG files in bands of rows and checks them by decoding the file again or by looking for
 * it on disk. A writer is used in the order Open, WriteRows as often as needed, Finish, and the
 * rows passed must add up to the height given to Open. When they do not, the writer reports an
 * error and leaves no file behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/render/PngDecoder.h"
#include "engine/render/PngWriter.h"

using namespace engine;

namespace {

// The process id keeps test processes running at the same time off each other's files.
std::string TempPath(const char* name) {
    return ::testing::TempDir() + "/" + name + "_" + std::to_string(getpid()) + ".png";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A 7 x 5 picture whose pixel (x, y) is (30 x, 50 y, 7, 255 - 40 x).
std::vector<uint8_t> Picture() {
    // The extremes are 180, 200 and, for alpha, 255 - 240 = 15, so nothing wraps and no pixel is
    // fully transparent.
    std::vector<uint8_t> px(7 * 5 * 4);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            uint8_t* p = &px[(y * 7 + x) * 4];
            p[0] = static_cast<uint8_t>(30 * x);
            p[1] = static_cast<uint8_t>(50 * y);
            p[2] = 7;
            p[3] = static_cast<uint8_t>(255 - 40 * x);
        }
    return px;
}

TEST(PngWriterTest, RowsWrittenInBandsReadBackAsThePicture) {
    const std::string path = TempPath("png_writer");
    const std::vector<uint8_t> picture = Picture();
    PngWriter writer;
    ASSERT_TRUE(writer.Open(path, 7, 5)) << writer.Error();
    ASSERT_TRUE(writer.WriteRows(picture.data(), 2));
    // The second band starts after two rows of 7 pixels at 4 bytes, which is byte 56; 2 + 3 rows
    // complete the height of 5.
    ASSERT_TRUE(writer.WriteRows(picture.data() + 2 * 7 * 4, 3));
    ASSERT_TRUE(writer.Finish()) << writer.Error();
    int w = 0, h = 0;
    std::string error;
    const auto decoded = PngDecoder::Decode(ReadFile(path), w, h, error);
    // Removed before the assertion, which would leave the test early and the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(*decoded, picture);
}

TEST(PngWriterTest, AFileWithTooFewOrTooManyRowsIsRefusedAndRemoved) {
    const std::vector<uint8_t> picture = Picture();
    const std::string path = TempPath("png_writer_rows");
    {
        PngWriter writer;
        ASSERT_TRUE(writer.Open(path, 7, 5));
        ASSERT_TRUE(writer.WriteRows(picture.data(), 4));
        EXPECT_FALSE(writer.Finish());
        EXPECT_EQ(writer.Error(), "rows are missing");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    {
        PngWriter writer;
        // One row fewer than the buffer holds, so the surplus row is refused while the pointer
        // still covers all five rows.
        ASSERT_TRUE(writer.Open(path, 7, 4));
        EXPECT_FALSE(writer.WriteRows(picture.data(), 5));
        EXPECT_EQ(writer.Error(), "more rows than the picture has");
    }
    // Checked after the block because here Finish is not called and the removal is left to the
    // writer's destructor.
    EXPECT_FALSE(std::filesystem::exists(path)) << "a writer given up removes its file";
    PngWriter writer;
    EXPECT_FALSE(writer.Open(::testing::TempDir() + "/no/such/folder/x.png", 7, 5));
    EXPECT_EQ(writer.Error(), "the file cannot be created");
    // The path itself can be written to, so the zero width is the reason for this refusal.
    EXPECT_FALSE(writer.Open(path, 0, 5));
}

}  // namespace
