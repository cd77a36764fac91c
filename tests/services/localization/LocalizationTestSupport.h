/*
 * Builds a small localization data set on disk for the tests and points the engine's resource
 * loader at it. The base fixture clears the static state of the save, localization and locale
 * services, writes its rows as JSON tables into a temporary folder and starts a log capture the
 * tests count messages in. The derived fixture runs that first, then reads the same files back and
 * adds font paths and material packs. The services find the data through the resource root, so the
 * files have to be complete before a test makes its first localization call.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/DeviceLocale.h"
#include "services/localization/Localization.h"
#include "tests/testmain/TestKit.h"

namespace loctest {

// One text key and its text in English (the fallback), Spanish and the template language.
struct Row {
    // French and the template language are written from `en` too, so an empty `es` makes a text
    // missing in Spanish alone, while an empty `en` also empties the fallback.
    std::string key, en, es;
};

// Designer data of its own in a fresh save folder: English (fallback, index 0), Spanish (1), French
// with two codes (2) and a language whose code the sheet never filled (3); the device in en-US.
class LocalizationWorld : public ::testing::Test {
protected:
    // The services keep static state, so they are reset before new data is written; otherwise a
    // test could still see the language or variables of the one before.
    void SetUp() override {
        bm::SaveManager::ResetForTests();
        bm::Localization::ResetForTests();
        eng::DeviceLocale::ResetForTests();
        WriteData(DefaultRows());
        eng::Resources::SetDataRoot(folder.path() / "data");
        // Started last, so a test's message counts leave out whatever the resets above may log.
        log = eng::LogCapture::Start();
    }
    // The folder still exists here, because googletest destroys the fixture and its members only
    // after TearDown.
    void TearDown() override {
        log->Stop();
        bm::Localization::ResetForTests();
        bm::SaveManager::ResetForTests();
        eng::DeviceLocale::ResetForTests();
    }

    // The rows cover the placeholder forms: `{$1}` takes a numbered argument, `{%Key}` another
    // text, `{$Collection:Name}` or `{$id}` a saved variable, `{$Name}` a global and `{0}` a
    // format slot. Self contains itself directly, LoopA and LoopB through each other. Tests
    // compare whole strings, so changing a text here changes their expected results.
    static std::vector<Row> DefaultRows() {
        return {{"Hello", "Hello", "Hola"},
                {"Empty", "Only in English", ""},
                {"Gone", "", ""},
                {"Pair", "{$1} {$2}", "{$1} {$2}"},
                {"Third", "{$3}", "{$3}"},
                {"Outer", "Say {%Inner}", "Di {%Inner}"},
                {"Inner", "{%Hello} to {$1}", "{%Hello} a {$1}"},
                {"Self", "again {%Self}", "otra {%Self}"},
                {"LoopA", "a {%LoopB}", "a {%LoopB}"},
                {"LoopB", "b {%LoopA}", "b {%LoopA}"},
                {"Partner", "{$1} waves", "{$1} saluda"},
                {"Saved", "{$Player:Name} / {$3e0c4b1a-9d7f-4f2a-b6e5-8c1d2a3b4c5d} / {$Player:Nope}", ""},
                {"Global", "[{$Mood}] [{$Unset}]", ""},
                {"Blank", "x{%Gone}y", ""},
                {"Greet", "Hi {0}, {1} left", "Hola {0}, quedan {1}"}};
    }

    // Keys, texts and parameters are parallel arrays tied by position: the text of `Keys[i]` is
    // `Values[i]` in each language table, so a row has to add to all of them, even when its text
    // is empty. Calling this again overwrites the files but resets no service and unloads no
    // resource; the caller does that.
    void WriteData(const std::vector<Row>& rows) {
        nlohmann::json keys = nlohmann::json::array(), en = nlohmann::json::array(), es = nlohmann::json::array(),
                       params = nlohmann::json::array();
        for (const Row& r : rows) {
            keys.push_back(r.key);
            en.push_back(r.en);
            es.push_back(r.es);
            // One value per row for the single parameter column "Anim". Hello alone has one; the
            // others hold an empty string, which GetCommand reports as no value.
            params.push_back({{"parameters", {r.key == "Hello" ? "wave" : ""}}});
        }
        auto language = [](const char* code, const char* name) {
            return nlohmann::json{{"languageCode", code}, {"languageHeader", name}, {"languageEnName", name},
                                  {"languageOrig", name}, {"languageDirection", "ltr"}, {"fontTTF", ""}, {"fontGtx", ""}};
        };
        // The position in "Language" is the language number that tests pass to SelectLanguage, and
        // it must match the `index` written into each table below.
        nlohmann::json index = {{"Keys", keys},
                                {"Language",
                                 {language("en", "English"), language("es", "Spanish"), language("fr,fr-CA", "French"),
                                  language("LANGUAGE_CODE", "Template")}}};
        // Only this index entry becomes right to left; the Spanish table below keeps "ltr". The
        // mirrored alignments expected for language 1 rest on this line.
        index["Language"][1]["languageDirection"] = "rtl";
        const nlohmann::json record = {{"indexLanguage", index},
                                       {"fallbackLanguageObject", "Lingrove/language_en"},
                                       {"parametersFile", {{"keys", {"Anim"}}, {"parameters", params}}},
                                       {"supportedLanguages", nlohmann::json::array()},
                                       {"selectedLanguage", 0},
                                       {"fallbackLanguage", 0}};
        const auto data = folder.path() / "data";
        eng::test::WriteFile(data / "Localization.json", record.dump());
        auto table = [](int i, const char* code, const nlohmann::json& values) {
            return nlohmann::json{{"index", i}, {"languageCode", code}, {"languageHeader", code}, {"language", code},
                                  {"languageOrig", code}, {"languageDirection", "ltr"}, {"fontTTF", ""},
                                  {"fontGtx", ""}, {"Values", values}};
        };
        eng::test::WriteFile(data / "Lingrove/language_en.json", table(0, "en", en).dump());
        eng::test::WriteFile(data / "Lingrove/language_es.json", table(1, "es", es).dump());
        // The file name carries the whole code list from the index, "fr,fr-CA", although the table
        // itself names just "fr".
        eng::test::WriteFile(data / "Lingrove/language_fr,fr-CA.json", table(2, "fr", en).dump());
        eng::test::WriteFile(data / "Lingrove/language_LANGUAGE_CODE.json", table(3, "LANGUAGE_CODE", en).dump());
        // Language codes per resource folder, the plain "values" entry being English. Japanese is
        // listed here but has no table above.
        eng::test::WriteFile(data / "AppResources/strings.json",
                             R"({"values":{"iso_language_code":"en"},"values-es":{"iso_language_code":"es"},
                                 "values-fr":{"iso_language_code":"fr-CA"},"values-ja":{"iso_language_code":"ja"}})");
        // Declares one saved variable, Name in the collection Player, with the default "Pip". Its
        // id is repeated in the Saved row of DefaultRows, which reaches the variable once by name
        // and once by id; change both together.
        const nlohmann::json definitions = {
            {"initialDate", 0},
            {"Variables",
             {{{"idVariable", "3e0c4b1a-9d7f-4f2a-b6e5-8c1d2a3b4c5d"}, {"nameVariable", "Name"},
               {"nameCollection", "Player"}, {"owner", 2}, {"idType", 2}, {"defaultValue", "Pip"},
               {"description", ""}}}},
            {"Collections", {{"Collections", {{{"nameCollection", "Player"}, {"description", ""}}}}}}};
        eng::test::WriteFile(data / "SaveManager/CollectionsNew.json", definitions.dump());
    }

    static std::string Stored() { return eng::PlayerPrefs::GetString(bm::Localization::preferenceKey, "<none>"); }

    eng::test::SaveFolderScope folder{"bm_loc"};
    std::shared_ptr<eng::LogCapture> log;
};

// The world's languages with fonts of their own: English (the fallback) in Latin, Spanish in
// Curly, French in Round; the template language has none. Each face's material pack holds
// "<Face> Outline" and "<Face> Shadow".
class FontsWorld : public LocalizationWorld {
protected:
    // The base has to run first, since this edits the files it wrote. Each is read, changed in
    // memory and written back whole, so the texts and the right-to-left entry survive.
    void SetUp() override {
        LocalizationWorld::SetUp();
        const auto data = folder.path() / "data";
        nlohmann::json record = Read(data / "Localization.json");
        record["FallbackGtxFont"] = "Fonts/Latin/Latin SDF";
        record["FallbackFont"] = "Fonts/Latin/Latin";
        record["FallbackFontMaterial"] = "Fonts/Latin/MaterialPack";
        // `faces[i]`, `tables[i]` and the index entry `Language[i]` describe the same language.
        // The loop stops at 3, which leaves the template language, number 3, with empty font
        // paths.
        const char* faces[] = {"Latin", "Curly", "Round"};
        const char* tables[] = {"language_en", "language_es", "language_fr,fr-CA"};
        for (int i = 0; i < 3; ++i) {
            const std::string face = faces[i];
            // The tables hold project paths, while the files lie under the data root without that
            // prefix and with another extension: "Assets/Resources/Fonts/Curly/Curly SDF.asset"
            // belongs to data/Fonts/Curly/Curly SDF.json.
            const std::string ttf = "Assets/Resources/Fonts/" + face + "/" + face + ".ttf";
            const std::string gtx = "Assets/Resources/Fonts/" + face + "/" + face + " SDF.asset";
            record["indexLanguage"]["Language"][i]["fontTTF"] = ttf;
            record["indexLanguage"]["Language"][i]["fontGtx"] = gtx;
            const auto tableFile = data / "Lingrove" / (std::string(tables[i]) + ".json");
            nlohmann::json table = Read(tableFile);
            table["fontTTF"] = ttf;
            table["fontGtx"] = gtx;
            eng::test::WriteFile(tableFile, table.dump());
            eng::test::WriteFile(data / "Fonts" / face / (face + ".json"), nlohmann::json{{"name", face}}.dump());
            eng::test::WriteFile(data / "Fonts" / face / (face + " SDF.json"),
                                 nlohmann::json{{"name", face + " SDF"}}.dump());
            // The order counts: material 0 is the outline and 1 the shadow, so a label with
            // MaterialId 1 expects "Curly Shadow" in Spanish.
            eng::test::WriteFile(data / "Fonts" / face / "MaterialPack.json",
                                 nlohmann::json{{"materials", {face + " Outline", face + " Shadow"}}}.dump());
        }
        eng::test::WriteFile(data / "Localization.json", record.dump());
    }

    // A missing or malformed file makes `parse` throw, which fails the test during set-up instead
    // of leaving it with half the data.
    static nlohmann::json Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }
};

}  // namespace loctest
