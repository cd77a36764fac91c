/*
 * Checks a holder that names a template by path and loads it on first use. The tests write small
 * JSON templates into a temporary data root, then change the file or empty the resource cache to
 * see whether the holder reads again. Once loaded, it keeps its template until released, while a
 * failed load is retried at the next use. The last test covers the conversion to and from JSON.
 */
#include "platform/engine/LazyTemplate.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace eng {
namespace {

class LazyTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data root is shared by the whole process, so it is remembered here and put back in
        // TearDown.
        previousRoot = Resources::DataRoot();
        Resources::SetDataRoot(dir.path());
        logs = LogCapture::Start();
    }
    void TearDown() override {
        logs->Stop();
        // Drops what was cached from the temporary folder, so later tests do not get these
        // templates for the same paths.
        Resources::UnloadAll();
        Resources::SetDataRoot(previousRoot);
    }
    // The path has no extension, as in the holder: "Prefabs/Bench" becomes Prefabs/Bench.json
    // under the temporary root.
    void Put(const std::string& path, const std::string& name) {
        test::WriteFile(dir.path() / (path + ".json"), R"({"name":")" + name + R"(","components":[]})");
    }

    test::TempDir dir{"bm-lazy-template"};
    std::filesystem::path previousRoot;
    std::shared_ptr<LogCapture> logs;
};

TEST_F(LazyTemplateTest, LoadsOnFirstUseAndKeepsWhatItLoaded) {
    Put("Prefabs/Bench", "Bench");
    const LazyTemplate bench("Prefabs/Bench");
    EXPECT_FALSE(bench.IsLoaded()) << "nothing is read before the first use";
    const std::shared_ptr<const Template> first = bench.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->root.name, "Bench");
    EXPECT_TRUE(bench.IsLoaded());

    // With the file changed and the cache emptied, any new read would yield "Changed", so the same
    // pointer below proves the holder kept its own reference.
    Put("Prefabs/Bench", "Changed");
    Resources::UnloadAll();
    EXPECT_EQ(bench.Get(), first) << "the cache's drop does not reach the holder";
    bench.Release();
    EXPECT_EQ(bench.Get()->root.name, "Changed") << "after a release the next use loads again";
}

TEST_F(LazyTemplateTest, AMissingTemplateIsLookedForAgain) {
    const LazyTemplate later("Prefabs/Later");
    EXPECT_EQ(later.Get(), nullptr);
    EXPECT_EQ(later.Get(), nullptr);
    EXPECT_EQ(logs->Count(LogLevel::Error, "Prefabs/Later"), 1) << "the resources report a miss once, not at every look";
    Put("Prefabs/Later", "Later");
    // The file now exists and the next call finds it, with neither a Release nor an UnloadAll in
    // between.
    ASSERT_NE(later.Get(), nullptr);
    EXPECT_EQ(later.Get()->root.name, "Later");

    const LazyTemplate none;
    EXPECT_FALSE(none.IsSet());
    EXPECT_EQ(none.Get(), nullptr);
}

TEST_F(LazyTemplateTest, ReadsAsItsPathText) {
    LazyTemplate value = Json("Prefabs/Bench").get<LazyTemplate>();
    EXPECT_EQ(value.Path(), "Prefabs/Bench");
    EXPECT_EQ(Json(value), Json("Prefabs/Bench"));
    // A JSON null reads as a holder without a path, whereas a value of the wrong type, such as a
    // number, throws.
    EXPECT_FALSE(Json(nullptr).get<LazyTemplate>().IsSet());
    EXPECT_THROW(Json(3).get<LazyTemplate>(), nlohmann::json::type_error);
}

}  // namespace
}  // namespace eng
