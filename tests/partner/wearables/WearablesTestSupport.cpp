/*
 * Writes the wardrobe that the fixture's catalogues load. Each record becomes a data file, an
 * inventory item and a stored definition tied together by one running id and by texts built from
 * the record's name; unlock lists, saved variables, models, paint textures and scene defaults
 * follow. The links between these are plain strings, so a name or path changed in one place has to
 * change wherever it is repeated. Definitions pile up in one array and are written once, after the
 * last is added.
 */
#include "tests/partner/wearables/WearablesTestSupport.h"

#include "tests/testmain/TestKit.h"

namespace bm::test {
namespace {

// Pads the number with zeros to the 12 digits of a GUID's last group: 7000 gets eight zeros and
// ends in 000000007000. An int prints to at most 11 characters, so the padding length cannot drop
// below zero.
std::string GuidOf(int i) {
    std::string n = std::to_string(i);
    return "7a0d5e00-0000-4000-8000-" + std::string(12 - n.size(), '0') + n;
}

// One model node with a single skinned renderer whose mesh carries the node's own name, so a test
// can recognise it by either. Alternative meshes are passed enabled = false and start hidden.
nlohmann::json Mesh(const std::string& name, bool enabled = true) {
    return {{"name", name}, {"components", {{{"type", "SkinnedMeshRenderer"}, {"enabled", enabled}, {"mesh", name}}}}};
}

}  // namespace

// Fills a 2x2 texture with one value in every byte, so a single pixel is enough to tell which
// paint was used. The path comes without an extension: "Paint/Top" lands in data/Paint/Top.png.
void Wardrobe::WriteTexture(const std::string& path, uint8_t shade) {
    eng::Texture texture(2, 2);
    for (auto& byte : texture.Pixels()) byte = shade;
    eng::test::WriteFile(folder.path() / "data" / (path + ".png"), texture.EncodeToPNG());
}

void Wardrobe::WriteWardrobe() {
    struct Record {
        // The folder is relative to kFolder. The name is the file name and also the source of the
        // record's unique and inventory ids, so it must be unique across the whole table.
        std::string folder, name;
        nlohmann::json fields;
    };
    const nlohmann::json none = nlohmann::json::object();
    // The order fixes the ids: FullA gets 7000, TopA 7001, and ColorDefault, the eighteenth, 7017.
    // Some rows exist for an edge case: HatNoModel and HairNoModel have no prefab path,
    // HairPremium shares HairB's model, HelmetPlain hides nothing where HelmetA hides a lot, and
    // FullA, TopA and BottomA all paint the chest.
    const std::vector<Record> records = {
        {"Clothing/Full", "FullA", {{"$type", "ClothingData"}, {"type", 0}, {"bodyPaintHierarchy", {{"chest", true}, {"hips", true}}},
                                    {"bodyPaintTextureResourcePath", "Paint/Full"}, {"occlusionCullingHierarchy", {{"leftThigh", true}}},
                                    {"shouldItCheckClippingWithShoes", true}, {"instaceablePrefabResourcePath", "Models/FullA"}}},
        {"Clothing/Top", "TopA", {{"$type", "ClothingData"}, {"type", 1}, {"bodyPaintHierarchy", {{"chest", true}}},
                                  {"bodyPaintTextureResourcePath", "Paint/Top"}, {"shouldItCheckClippingWithGloves", true},
                                  {"instaceablePrefabResourcePath", "Models/TopA"}}},
        {"Clothing/Top", "TopB", {{"$type", "ClothingData"}, {"type", 1}, {"occlusionCullingHierarchy", {{"chest", true}}},
                                  {"instaceablePrefabResourcePath", "Models/TopB"}}},
        {"Clothing/Bottom", "BottomA", {{"$type", "ClothingData"}, {"type", 2}, {"bodyPaintHierarchy", {{"chest", true}, {"hips", true}}},
                                        {"bodyPaintTextureResourcePath", "Paint/Bottom"}, {"instaceablePrefabResourcePath", "Models/BottomA"}}},
        {"Clothing/Gloves", "GlovesA", {{"$type", "ClothingData"}, {"type", 3}, {"doesItUseBodyColor", true},
                                        {"instaceablePrefabResourcePath", "Models/GlovesA"}}},
        {"Clothing/Shoes", "ShoesA", {{"$type", "ClothingData"}, {"type", 4}, {"instaceablePrefabResourcePath", "Models/ShoesA"}}},
        {"Accessories/Ears", "EarsA", {{"$type", "AccessoryData"}, {"type", 0}, {"instaceablePrefabResourcePath", "Models/EarsA"}}},
        {"Accessories/Hat", "HatA", {{"$type", "AccessoryData"}, {"type", 4}, {"accesoriesOcclusionHierarchy", {{"ears", true}}},
                                     {"doesItClippingWithHalfHair", true}, {"instaceablePrefabResourcePath", "Models/HatA"}}},
        {"Accessories/Hat", "HatNoModel", {{"$type", "AccessoryData"}, {"type", 4}}},
        {"Accessories/Helmet", "HelmetA", {{"$type", "AccessoryData"}, {"type", 5}, {"accesoriesOcclusionHierarchy", {{"hat", true}}},
                                           {"doesItOccludeHair", true}, {"doesItOccludeEars", true}, {"doesItOccludeHead", true},
                                           {"instaceablePrefabResourcePath", "Models/HelmetA"}}},
        {"Accessories/Helmet", "HelmetPlain", {{"$type", "AccessoryData"}, {"type", 5}, {"instaceablePrefabResourcePath", "Models/HelmetPlain"}}},
        {"Accessories/Tail", "TailA", {{"$type", "AccessoryData"}, {"type", 7}, {"instaceablePrefabResourcePath", "Models/TailA"}}},
        {"Hairs/Hairs", "HairA", {{"$type", "HairData"}, {"instaceablePrefabResourcePath", "Models/HairA"}}},
        {"Hairs/Hairs", "HairB", {{"$type", "HairData"}, {"instaceablePrefabResourcePath", "Models/HairB"}}},
        {"Hairs/Hairs", "HairPremium", {{"$type", "HairData"}, {"isPremium", true}, {"instaceablePrefabResourcePath", "Models/HairB"}}},
        {"Hairs/Hairs", "HairNoModel", {{"$type", "HairData"}}},
        {"Hairs/HairColors", "ColorA", {{"$type", "HairColorData"}, {"color", {{"r", 0.5}, {"g", 0.25}, {"b", 0}, {"a", 1}}}}},
        {"Hairs/HairColors", "ColorDefault", {{"$type", "HairColorData"}, {"color", {{"r", 0.1}, {"g", 0.1}, {"b", 0.1}, {"a", 1}}}}},
    };

    nlohmann::json definitions = nlohmann::json::array();
    nlohmann::json items = nlohmann::json::array();
    int id = 7000;
    for (const Record& record : records) {
        definitions.push_back(StoredDefinition(GuidOf(id), id));
        nlohmann::json item = Item(id, "inv-" + record.name, record.name, GuidOf(id));
        item["$type"] = "TuftlingInventoryItemData";
        items.push_back(item);
        // A copy, since the table is const. The two ids added here tie the file to its item: TopA
        // gets "id-TopA", the value that saved outfits hold, and "inv-TopA", the same text given
        // to Item above.
        nlohmann::json fields = record.fields;
        fields["uniqueID"] = "id-" + record.name;
        fields["inventoryData"] = "inv-" + record.name;
        WriteData(kFolder + record.folder + "/" + record.name, fields);
        ++id;
    }
    // Captures by reference: it goes on with the same id counter and adds to the same definitions.
    // The clothing call takes 7018 to 7023 and the accessory call 7024 to 7031, so swapping the
    // calls would renumber both lists.
    const auto unlocks = [&](std::vector<const char*> names) {
        nlohmann::json list = nlohmann::json::array();
        for (const char* name : names) {
            definitions.push_back(StoredDefinition(GuidOf(id), id));
            nlohmann::json item = Item(id, std::string("unlock-") + name, name, GuidOf(id));
            item["$type"] = "TuftlingInventoryItemData";
            list.push_back(item);
            ++id;
        }
        return list;
    };
    const nlohmann::json clothingUnlocks = unlocks({"Full", "Top", "Bottom", "Gloves", "Shoes", "Socks"});
    const nlohmann::json accessoryUnlocks = unlocks({"Ears", "Eyes", "LowerFace", "Face", "Hat", "Helmet", "Back", "Tail"});
    definitions.push_back(Definition(kClothes, "UserPreferences", "ClothesPreferences", 2, ""));
    definitions.push_back(Definition(kAccessories, "UserPreferences", "AccessoriesPreferences", 2, ""));
    definitions.push_back(Definition(kHair, "UserPreferences", "HairPreferences", 2, ""));
    // Uses the next free id, 7032, for its GUID; no inventory item goes with it.
    definitions.push_back(Definition(GuidOf(id), "User", "DressUpNewItemCounter", 0, "0"));
    WriteDefinitions(definitions);
    WriteDatabase({{{"id", 48}, {"dataName", "UnlockableClothingSubcategories"}, {"items", clothingUnlocks}},
                   {{"id", 49}, {"dataName", "UnlockableAccesoriesSubcategories"}, {"items", accessoryUnlocks}},
                   {{"id", 60}, {"dataName", "Wearables"}, {"items", items}}});

    // The component refers to its renderers by child name, so "Regular" and "Short" must match the
    // children. The short mesh starts disabled, leaving one visible mesh on a fresh model.
    const auto clothingModel = [](const char* name, bool withShort) {
        nlohmann::json component = {{"type", "ClothingGameObject"}, {"meshRenderer", "Regular"}};
        nlohmann::json children = {Mesh("Regular")};
        if (withShort) {
            component["shortMeshRenderer"] = "Short";
            children.push_back(Mesh("Short", false));
        }
        return nlohmann::json{{"name", name}, {"components", {component}}, {"children", children}};
    };
    // A bare mesh without a ClothingGameObject, the same shape as ShoesA below.
    WriteData("Models/FullA", Mesh("FullA"));
    WriteData("Models/TopA", clothingModel("TopA", false));
    WriteData("Models/TopB", clothingModel("TopB", false));
    WriteData("Models/BottomA", clothingModel("BottomA", false));
    WriteData("Models/GlovesA", clothingModel("GlovesA", true));
    WriteData("Models/ShoesA", Mesh("ShoesA"));   // no ClothingGameObject: a designer slip the controller reports
    for (const char* name : {"EarsA", "HatA", "HelmetA", "HelmetPlain", "TailA"}) WriteData(std::string("Models/") + name, Mesh(name));
    WriteData("Models/HairA", {{"name", "HairA"},
                               {"components", {{{"type", "HairGameObject"}, {"fullMeshRenderer", "Full"}, {"halfMeshRenderer", "Half"}}}},
                               {"children", {Mesh("Full"), Mesh("Half", false)}}});
    // HairB names no half renderer, which covers hair that has nothing to swap to; HairA above has
    // both.
    WriteData("Models/HairB", {{"name", "HairB"},
                               {"components", {{{"type", "HairGameObject"}, {"fullMeshRenderer", "Full"}}}},
                               {"children", {Mesh("Full")}}});
    // Three different shades, so the byte read back names its texture.
    WriteTexture("Paint/Full", 10);
    WriteTexture("Paint/Top", 20);
    WriteTexture("Paint/Bottom", 30);
    // The defaults are full record paths. The default top is TopB, so a test that puts on TopA can
    // tell it from the default.
    WriteData("scenes/PartnerWearables", {{"defaulTop", std::string(kFolder) + "Clothing/Top/TopB"},
                                          {"defaulBottom", std::string(kFolder) + "Clothing/Bottom/BottomA"},
                                          {"defaultHairColorData", std::string(kFolder) + "Hairs/HairColors/ColorDefault"}});
}

}  // namespace bm::test
