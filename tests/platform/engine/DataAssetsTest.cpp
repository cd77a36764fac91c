/*
 * Exercises loading of polymorphic data records from JSON files, singly, by folder and through
 * references held in other records. Each test writes its files under a temporary data root, loads
 * them by path without extension, and checks the type, the identity and the logged errors. The
 * type registry, the record cache and the data root are reached through static calls, so the
 * fixture resets them around each test.
 */
#include "platform/engine/DataAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/AssetRef.h"
#include "tests/testmain/TestKit.h"

namespace eng {
namespace data_assets_test {

// Abstract and never registered: it serves only as the type asked for, with a registered derived
// type supplying the instance.
struct Shape : DataAsset {
    virtual double Area() const = 0;
};
struct Circle : Shape {
    int radius = 0;
    // The factor 3.0 keeps expected areas whole: radius 2 gives 3 * 2 * 2 = 12.
    double Area() const override { return 3.0 * radius * radius; }
};
ENG_RECORD(Circle, radius);
struct Square : Shape {
    int side = 0;
    double Area() const override { return side * side; }
};
ENG_RECORD(Square, side);
// Derives from DataAsset directly, so a load that asks for Shape must leave it out. Its content is
// written in JSON as the path of another record.
struct Crate : DataAsset {
    std::string label;
    AssetRef<Shape> content;
};
ENG_RECORD(Crate, label, content);

}  // namespace data_assets_test

namespace {

using namespace data_assets_test;

class DataAssetsTest : public ::testing::Test {
protected:
    // The registered names are what "$type" is matched against. The cache is emptied so that no
    // record loaded by an earlier test under the same path is handed out here.
    void SetUp() override {
        DataAssetTypes::ResetForTests();
        DataAssetTypes::Register<Circle>("Circle");
        DataAssetTypes::Register<Square>("Square");
        DataAssetTypes::Register<Crate>("Crate");
        Resources::SetDataRoot(dir.path());
        DataAssets::UnloadAll();
        log = LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        DataAssets::UnloadAll();
        DataAssetTypes::ResetForTests();
        Resources::SetDataRoot("data");
    }
    // Takes the same extensionless path that Load expects, so one string names a record in both
    // places.
    void Put(const std::string& path, const std::string& json) { test::WriteFile(dir.path() / (path + ".json"), json); }

    test::TempDir dir{"bm-assets"};
    std::shared_ptr<LogCapture> log;
};

TEST_F(DataAssetsTest, FolderLoadGivesDerivedRecordsOfTheAskedKindInPathOrder) {
    // Written with b before a, so the order checked below cannot come from the order of creation.
    // The crate in the same folder is skipped without an error.
    Put("Shapes/b", R"({"$type":"Square","side":3})");
    Put("Shapes/a", R"({"$type":"Circle","radius":2})");
    Put("Shapes/sub/c", R"({"$type":"Circle","radius":1})");
    Put("Shapes/crate", R"({"$type":"Crate","label":"x"})");

    const auto shapes = DataAssets::LoadAll<Shape>("Shapes");
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->path, "Shapes/a");
    EXPECT_EQ(shapes[0]->name, "a");
    EXPECT_DOUBLE_EQ(shapes[0]->Area(), 12.0);
    EXPECT_DOUBLE_EQ(shapes[1]->Area(), 9.0);
    EXPECT_EQ(shapes[2]->path, "Shapes/sub/c");

    const auto circles = DataAssets::LoadAll<Circle>("Shapes");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].get(), shapes[0].get()) << "one path gives one instance";
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(DataAssetsTest, UnknownRecordTypeIsLoggedAndPassedOver) {
    Put("Shapes/a", R"({"$type":"Circle","radius":2})");
    Put("Shapes/h", R"({"$type":"Hexagon","side":2})");

    const auto shapes = DataAssets::LoadAll<Shape>("Shapes");
    ASSERT_EQ(shapes.size(), 1u);
    // One bad file costs only itself: the circle beside it is still returned, and the folder load
    // logs a single error.
    EXPECT_EQ(log->Count(LogLevel::Error, "names the unknown record type \"Hexagon\""), 1);
    EXPECT_EQ(DataAssets::Load<Shape>("Shapes/h"), nullptr);
}

TEST_F(DataAssetsTest, RecordWithoutTypeIsOfTheAskedTypeAndAnAbstractAskFindsNothing) {
    Put("Shapes/plain", R"({"radius":4})");
    const auto circle = DataAssets::Load<Circle>("Shapes/plain");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 4);

    // Unloading between asks lets the one untyped file be built afresh, as whatever type is asked
    // for next.
    DataAssets::UnloadAll();
    EXPECT_TRUE(DataAssets::LoadAll<Shape>("Shapes").empty());
    DataAssets::UnloadAll();
    const auto square = DataAssets::Load<Square>("Shapes/plain");   // an untyped record takes the asked type
    ASSERT_NE(square, nullptr);
    // The file's radius is no field of Square, so it is ignored and side keeps its default.
    EXPECT_EQ(square->side, 0);
}

TEST_F(DataAssetsTest, LoadAsAnotherKindIsAnErrorAndGivesNothing) {
    Put("Shapes/a", R"({"$type":"Circle","radius":2})");
    EXPECT_EQ(DataAssets::Load<Square>("Shapes/a"), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, "another kind"), 1);
    // The refused ask does not spoil the path: with no unload between, the right type still loads.
    EXPECT_NE(DataAssets::Load<Circle>("Shapes/a"), nullptr);
}

TEST_F(DataAssetsTest, ReferenceLoadsOnFirstUseAndKeepsTheRecord) {
    Put("Crates/one", R"({"$type":"Crate","label":"one","content":"Shapes/a"})");
    Put("Shapes/a", R"({"$type":"Circle","radius":2})");

    const auto crate = DataAssets::Load<Crate>("Crates/one");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->content.Path(), "Shapes/a");
    // Loading the crate reads only the path of its content; the shape is not loaded until Get.
    EXPECT_FALSE(crate->content.IsLoaded());
    const auto shape = crate->content.Get();
    ASSERT_NE(shape, nullptr);
    EXPECT_DOUBLE_EQ(shape->Area(), 12.0);
    EXPECT_EQ(crate->content.Get().get(), shape.get());
    // The reference and a direct load share one cached instance, whichever came first.
    EXPECT_EQ(DataAssets::Load<Shape>("Shapes/a").get(), shape.get());
    // A reference is written back as its path even once loaded, and the record's own path, name
    // and type are not written.
    EXPECT_EQ(RecordJson::ToJson(*crate), R"({"label":"one","content":"Shapes/a"})");
}

TEST_F(DataAssetsTest, ReferenceToAMissingRecordIsTriedAgainLater) {
    Put("Crates/one", R"({"$type":"Crate","content":"Shapes/late"})");
    const auto crate = DataAssets::Load<Crate>("Crates/one");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->content.Get(), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, "Shapes/late"), 1);

    Put("Shapes/late", R"({"$type":"Square","side":5})");
    // The earlier failure was not remembered: once the file exists, the same reference finds it
    // without any unload, and side 5 gives an area of 25.
    ASSERT_NE(crate->content.Get(), nullptr);
    EXPECT_DOUBLE_EQ(crate->content->Area(), 25.0);
}

TEST_F(DataAssetsTest, EmptyOrNullReferenceNamesNothing) {
    Put("Crates/a", R"({"$type":"Crate","content":null})");
    Put("Crates/b", R"({"$type":"Crate","content":""})");
    for (const char* path : {"Crates/a", "Crates/b"}) {
        const auto crate = DataAssets::Load<Crate>(path);
        ASSERT_NE(crate, nullptr) << path;
        // An unset reference is no fault: Get gives null and logs nothing, whereas a path to a
        // missing record logs an error.
        EXPECT_FALSE(crate->content.IsSet());
        EXPECT_EQ(crate->content.Get(), nullptr);
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace eng
