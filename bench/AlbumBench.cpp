// The album opening on its picture category with 100 stored photo-booth pictures, from the scene's
// build to its idle state, beside libpng reading the same 100 files from the disk.
#include <benchmark/benchmark.h>

#include <png.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "activities/album/AlbumCategories.h"
#include "activities/album/AlbumGrid.h"
#include "activities/album/AlbumSceneController.h"
#include "bench/BenchSupport.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Texture.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/pictures/Picture.h"
#include "shell/pictures/PictureDatabaseManager.h"

namespace {

constexpr int kPictures = 100;

// A save folder holding 100 posted pictures of the booth's size, and the picture list under a hub.
struct StoredPictures {
    StoredPictures() {
        eng::Log::SetConsoleEnabled(false);
        eng::Resources::SetDataRoot(BM_SOURCE_DATA_DIR);
        eng::Application::SetPersistentDataPath(benchsupport::FreshFolder("bm-album-bench"));
        eng::GameObject* hubObject = eng::GameObject::Create("Databases");
        hubObject->AddComponent<bm::ItemDatabaseManager>()->pictureDatabaseManager =
            hubObject->AddComponent<bm::PictureDatabaseManager>();
        auto* pictures = bm::ItemDatabaseManager::Instance()->PictureDatabase();
        for (int i = 0; i < kPictures; ++i) {
            eng::Texture image(900, 1200, eng::TextureFormat::RGBA32);
            for (size_t p = 0; p < image.Pixels().size(); ++p) image.Pixels()[p] = static_cast<uint8_t>((p / 4096 + i * 7) & 0xff);
            bm::PhotoboothPicture picture(bm::PhotoboothPictureData{}, std::move(image),
                                          eng::DateTime(2026, 1 + i / 28, 1 + i % 28, 10, 0, 0));
            pictures->SavePhotoboothSystemPicture(picture);
        }
        for (const auto& record : pictures->GetPhotoboothPictureDataList().PhotoboothPictureList)
            files.push_back(*bm::Picture::GetTextureFileSavePath(record.PictureSystemPath));
        engine.Step();
    }
    eng::Engine engine{{.stepped = true, .stepSeconds = 1.0 / 30.0}};
    std::vector<std::filesystem::path> files;
};

StoredPictures& Stored() {
    static StoredPictures stored;
    return stored;
}

void BM_AlbumOpensOnAHundredPictures(benchmark::State& state) {
    StoredPictures& stored = Stored();
    size_t cells = 0;
    for (auto _ : state) {
        bm::BuildAlbumScene();
        auto* album = eng::GameObject::FindObjectOfType<bm::AlbumSceneController>();
        album->Init();
        int frames = 0;
        while (!album->IsIdle() && frames++ < 600) stored.engine.Step();
        cells = album->gridController->GridButtonsHandler()->albumItems.size();
        state.PauseTiming();
        eng::Destroy(album->gameObject());
        stored.engine.Step();
        state.ResumeTiming();
    }
    if (cells != 112) state.SkipWithError("the album did not list the hundred pictures on whole pages");
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_AlbumOpensOnAHundredPictures)->Unit(benchmark::kMillisecond);

// Baseline: libpng reading every stored file into memory, which no showing of them can skip.
void BM_LibpngReadsTheHundredFiles(benchmark::State& state) {
    StoredPictures& stored = Stored();
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
        for (const auto& file : stored.files) {
            png_image image;
            std::memset(&image, 0, sizeof image);
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_file(&image, file.c_str())) continue;
            image.format = PNG_FORMAT_RGBA;
            pixels.resize(PNG_IMAGE_SIZE(image));
            png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}
BENCHMARK(BM_LibpngReadsTheHundredFiles)->Unit(benchmark::kMillisecond);

}  // namespace
