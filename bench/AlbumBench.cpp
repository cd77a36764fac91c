// The album opening on its picture category: with 100 stored photo-booth pictures, from the scene's
// build until it is idle with its first page of pictures on the screen, beside libpng reading the
// same 100 files from the disk; and with 10,000 stored pictures, opened and swiped through, with the
// memory that takes.
#include <benchmark/benchmark.h>

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "activities/album/AlbumCategories.h"
#include "activities/album/AlbumGrid.h"
#include "activities/album/AlbumSceneController.h"
#include "bench/BenchSupport.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Texture.h"
#include "platform/ui/RawImage.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/pictures/Picture.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "shell/widgets/PaginationSystem.h"

namespace {

constexpr int kPictures = 100;
constexpr int kManyPictures = 10000;

eng::Texture BoothPicture(int shade) {
    eng::Texture image(900, 1200, eng::TextureFormat::RGBA32);
    // Each run of 4096 bytes gets one value, alpha bytes included: byte 8192 of shade 3 is 2 + 21
    // = 23. Shades 0 to 99 start at different values, since multiples of 7 do not repeat modulo
    // 256 that early, so the hundred pictures all differ.
    for (size_t p = 0; p < image.Pixels().size(); ++p) image.Pixels()[p] = static_cast<uint8_t>((p / 4096 + shade * 7) & 0xff);
    return image;
}

// A save folder holding 100 posted pictures of the booth's size, and the picture list under a hub.
struct StoredPictures {
    StoredPictures() {
        eng::Log::SetConsoleEnabled(false);
        eng::Resources::SetDataRoot(BM_SOURCE_DATA_DIR);
        folder = benchsupport::FreshFolder("bm-album-bench");
        // The save folder is set before the databases are created and the pictures saved, so that
        // they go into the fresh folder.
        eng::Application::SetPersistentDataPath(folder);
        eng::GameObject* hubObject = eng::GameObject::Create("Databases");
        // The right side of an assignment is evaluated first, so the PictureDatabaseManager is
        // added before the ItemDatabaseManager that points to it.
        hubObject->AddComponent<bm::ItemDatabaseManager>()->pictureDatabaseManager =
            hubObject->AddComponent<bm::PictureDatabaseManager>();
        auto* pictures = Pictures();
        for (int i = 0; i < kPictures; ++i) {
            // Days run from 1 to 28, which every month has: picture 99 gets month 4, day 16. No
            // two pictures share a date.
            bm::PhotoboothPicture picture(bm::PhotoboothPictureData{}, BoothPicture(i), eng::DateTime(2026, 1 + i / 28, 1 + i % 28, 10, 0, 0));
            pictures->SavePhotoboothSystemPicture(picture);
        }
        hundred = pictures->rawPhotoboothPictures.Value();
        for (const auto& record : pictures->GetPhotoboothPictureDataList().PhotoboothPictureList)
            files.push_back(*bm::Picture::GetTextureFileSavePath(record.PictureSystemPath));
        // One frame runs during the set-up, so the databases' first frame is not part of a timed
        // opening.
        engine.Step();
    }
    static bm::PictureDatabaseManager* Pictures() { return bm::ItemDatabaseManager::Instance()->PictureDatabase(); }

    // Members are constructed before the constructor's body runs, so the engine is there when the
    // body creates game objects. As the first member it is also destroyed last.
    eng::Engine engine{{.stepped = true, .stepSeconds = 1.0 / 30.0}};
    std::filesystem::path folder;
    // Taken once all pictures are saved; the ten-thousand benchmark replaces the list and puts
    // this text back.
    std::string hundred;   // the stored list of the 100
    std::vector<std::filesystem::path> files;
};

StoredPictures& Stored() {
    // Built on the first call and shared by the benchmarks. They call it ahead of their timing
    // loops, so writing the hundred files is not measured.
    static StoredPictures stored;
    return stored;
}

// libpng reading every stored file into memory, which no showing of all of them can skip.
void ReadEveryFile(const std::vector<std::filesystem::path>& files) {
    std::vector<uint8_t> pixels;
    for (const auto& file : files) {
        png_image image;
        // libpng requires the struct to be zeroed and its version set before a read begins.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        // A file that cannot be opened is left out of the work, without an error.
        if (!png_image_begin_read_from_file(&image, file.c_str())) continue;
        // Set after the header is read, because that call fills in the file's own format, and
        // before the size is computed from it. A 900 by 1200 picture needs 4,320,000 bytes.
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// Looks at the first icon of each filled cell on the first page. Empty cells are passed over, so a
// list with no pictures counts as shown; this is why OpenAlbum also asks whether the album is
// idle.
bool FirstPageShown(bm::AlbumSceneController& album) {
    const auto& cells = album.gridController->GridButtonsHandler()->albumItems;
    const size_t page = std::min<size_t>(cells.size(), static_cast<size_t>(album.gridController->pagesSystem->ButtonsPerPage()));
    for (size_t i = 0; i < page; ++i) {
        const bm::AlbumGridItem* cell = cells[i].GridItem;
        if (cell == nullptr || cells[i].IsEmpty()) continue;
        if (cell->itemRawIcons.empty() || !cell->itemRawIcons[0]->runtimeTexture) return false;
    }
    return true;
}

// Builds and opens the album; frames stepped until it is idle with its first page on the screen.
bm::AlbumSceneController* OpenAlbum(eng::Engine& engine) {
    bm::BuildAlbumScene();
    auto* album = eng::GameObject::FindObjectOfType<bm::AlbumSceneController>();
    album->Init();
    // At most 600 frames are stepped, 20 seconds of game time at 1/30 s each. The album is
    // returned even when that limit is reached, so callers check what it holds.
    int frames = 0;
    while (!(album->IsIdle() && FirstPageShown(*album)) && frames++ < 600) engine.Step();
    return album;
}

void CloseAlbum(eng::Engine& engine, bm::AlbumSceneController* album) {
    eng::Destroy(album->gameObject());
    // A frame is run so that the removal can finish before the next OpenAlbum searches for an
    // album by type.
    engine.Step();
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_AlbumOpensOnAHundredPictures(benchmark::State& state) {
    StoredPictures& stored = Stored();
    size_t cells = 0;
    double openMs = 0, libpngMs = 0;
    int rounds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bm::AlbumSceneController* album = OpenAlbum(stored.engine);
        const auto t1 = std::chrono::steady_clock::now();
        cells = album->gridController->GridButtonsHandler()->albumItems.size();
        // Closing the album and the libpng baseline stay out of the reported time; open_ms comes
        // from the clock readings above.
        state.PauseTiming();
        CloseAlbum(stored.engine, album);
        // The baseline in the same round, so the ratio sees the same machine.
        const auto t2 = std::chrono::steady_clock::now();
        ReadEveryFile(stored.files);
        libpngMs += Ms(std::chrono::steady_clock::now() - t2);
        openMs += Ms(t1 - t0);
        ++rounds;
        state.ResumeTiming();
    }
    // The list is filled up with empty cells to whole pages. Pages of 16 fit both this count, 7 ×
    // 16 = 112, and the 10,000 expected further down, 625 × 16, so a new page size can change
    // either check.
    if (cells != 112) state.SkipWithError("the album did not list the hundred pictures on whole pages");
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["open_ms"] = openMs / rounds;
    state.counters["libpng_hundred_ms"] = libpngMs / rounds;
    // Both totals cover the same rounds, so their quotient equals the ratio of the two means.
    state.counters["vs_libpng_hundred"] = openMs / libpngMs;
}
BENCHMARK(BM_AlbumOpensOnAHundredPictures)->Unit(benchmark::kMillisecond);

// Baseline: libpng reading every stored file into memory.
void BM_LibpngReadsTheHundredFiles(benchmark::State& state) {
    StoredPictures& stored = Stored();
    for (auto _ : state) ReadEveryFile(stored.files);
}
BENCHMARK(BM_LibpngReadsTheHundredFiles)->Unit(benchmark::kMillisecond);

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two fields of statm are the total and the resident size, counted in pages. With
    // 4096-byte pages, 25,600 resident pages give 102,400 KB. If the file cannot be read the
    // answer is 0.
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// 10,000 stored pictures of the booth's size (one file's bytes under every name, linked, so the
// folder costs one file's room); the album opens, then swipes across 20 pages and to the last.
void BM_AlbumOpensAndSwipesTenThousandPictures(benchmark::State& state) {
    StoredPictures& stored = Stored();
    const std::filesystem::path many = benchsupport::FreshFolder("bm-album-bench-many");
    // Has to come before the picture is written and the paths are asked for, so that they fall in
    // the new folder and not among the hundred.
    eng::Application::SetPersistentDataPath(many);
    bm::PhotoboothPictureDataList list;
    {
        bm::PhotoboothPicture first(bm::PhotoboothPictureData{}, BoothPicture(1), eng::DateTime(2020, 1, 1, 0, 0, 0), "0");
        stored.Pictures()->WritePictureFile(first);
        const std::filesystem::path source = *bm::Picture::GetTextureFileSavePath(first.pictureData().PictureSystemPath);
        for (int i = 0; i < kManyPictures; ++i) {
            bm::PhotoboothPictureData record = first.photoboothPictureData;
            record.PictureSystemPath = bm::PhotoboothPicture::photoboothPathPrefix + std::to_string(i);
            record.Date = "01/01/2020 00:00:00";
            const std::filesystem::path file = *bm::Picture::GetTextureFileSavePath(record.PictureSystemPath);
            std::error_code ec;
            // The name that already belongs to the source file needs no link. A link that fails
            // sets ec and does not throw.
            if (file != source) std::filesystem::create_hard_link(source, file, ec);
            list.PhotoboothPictureList.push_back(std::move(record));
        }
    }
    // The whole list is stored in one write, in place of 10,000 saves that would each handle a
    // picture.
    stored.Pictures()->rawPhotoboothPictures.Value(eng::RecordJson::ToJson(list));
    // Read while the list built above is still in memory, so the growth reported at the end leaves
    // out that copy.
    const long baseKb = ResidentKb();
    long peakKb = baseKb;
    double openMs = 0, swipeMs = 0;
    size_t cells = 0;
    int swipes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bm::AlbumSceneController* album = OpenAlbum(stored.engine);
        openMs = Ms(std::chrono::steady_clock::now() - t0);
        peakKb = std::max(peakKb, ResidentKb());
        bm::PaginationSystem* pages = album->gridController->pagesSystem;
        cells = album->gridController->GridButtonsHandler()->albumItems.size();
        const auto t1 = std::chrono::steady_clock::now();
        std::vector<int> targets;
        for (int p = 1; p <= 20; ++p) targets.push_back(p);
        // The last page is a long jump after twenty single steps: with pages of 16 it is page 624,
        // whose first cell is 9984.
        targets.push_back(static_cast<int>(pages->PagesList().size()) - 1);
        for (int target : targets) {
            pages->SetPage(target);
            // Ten frames, a third of a second of game time, are what a page gets to load its
            // pictures. They are part of the time per swipe.
            for (int f = 0; f < 10; ++f) stored.engine.Step();
            peakKb = std::max(peakKb, ResidentKb());
            const auto& shown = album->gridController->GridButtonsHandler()->albumItems;
            const size_t first = static_cast<size_t>(target) * static_cast<size_t>(pages->ButtonsPerPage());
            // The bounds test comes first so that a page past the end is reported instead of read.
            // Only the page's first cell is examined, and the loop goes on after an error.
            if (first >= shown.size() || shown[first].GridItem->itemRawIcons.empty() || !shown[first].GridItem->itemRawIcons[0]->runtimeTexture)
                state.SkipWithError("a swiped-to page shows no pictures");
            ++swipes;
        }
        swipeMs = Ms(std::chrono::steady_clock::now() - t1) / swipes;
        state.PauseTiming();
        CloseAlbum(stored.engine, album);
        state.ResumeTiming();
    }
    if (cells != static_cast<size_t>(kManyPictures)) state.SkipWithError("the album did not list the 10,000 pictures");
    state.counters["open_ms"] = openMs;
    state.counters["swipe_ms"] = swipeMs;
    state.counters["resident_growth_mb"] = static_cast<double>(peakKb - baseKb) / 1024.0;
    // Back to the hundred for whatever runs next.
    stored.Pictures()->rawPhotoboothPictures.Value(stored.hundred);
    // The path goes back to the hundred's folder before the other folder is deleted.
    eng::Application::SetPersistentDataPath(stored.folder);
    std::error_code ec;
    std::filesystem::remove_all(many, ec);
}
// The body counts on this single iteration: openMs and swipeMs are overwritten on each pass, while
// swipes keeps adding up, so a second pass would give too low a time per swipe.
BENCHMARK(BM_AlbumOpensAndSwipesTenThousandPictures)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
