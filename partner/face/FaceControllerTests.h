/*
 * Gives each face kind a pair of calls, one that hands a test record to the FaceController and one
 * that clears the choice, all passed through With so that they do nothing while no controller is
 * set.
 */
#pragma once
#include <memory>

#include "partner/face/FaceController.h"
#include "partner/face/FaceRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

// Developer buttons that put one test record of each face kind on and take it off again.
class FaceControllerTests : public eng::Component {
public:
    eng::Ref<FaceController> faceController;
    // A record left unset is null, and its Try call passes that null on to the setter.
    std::shared_ptr<EyesData> tryThisEyesData;
    std::shared_ptr<PupilData> tryThisPupilsData;
    std::shared_ptr<EyesMakeupData> tryThisEyesMakeupData;
    std::shared_ptr<MouthMakeupData> tryThisMouthMakeupData;
    std::shared_ptr<FaceMakeupData> tryThisFaceMakeupData;

    // The record is read when the button is pressed, so it can be swapped between presses.
    void TryEyeData() { With([this](FaceController& f) { f.SetEyesData(tryThisEyesData); }); }
    void RemoveEyeData() { With([](FaceController& f) { f.RemoveEyesData(); }); }
    void TryPupilsData() { With([this](FaceController& f) { f.SetPupilData(tryThisPupilsData); }); }
    void RemovePupilsData() { With([](FaceController& f) { f.RemovePupilData(); }); }
    void TryEyeMakeupData() { With([this](FaceController& f) { f.SetEyesMakeupData(tryThisEyesMakeupData); }); }
    // Chooses none, which is not quite RemoveEyesMakeupData: no second refresh and save.
    void RemoveEyeMakeUpData() { With([](FaceController& f) { f.SetEyesMakeupData(nullptr); }); }
    void TryFaceMakeupData() { With([this](FaceController& f) { f.SetFaceMakeupData(tryThisFaceMakeupData); }); }
    void RemoveFaceMakeupData() { With([](FaceController& f) { f.RemoveFaceMakeupData(); }); }
    void TryMouthMakeUpData() { With([this](FaceController& f) { f.SetMouthMakeupData(tryThisMouthMakeupData); }); }
    // Like the eye make-up button, this goes through the setter with null and not through
    // RemoveMouthMakeupData.
    void RemoveMouthMakeUpData() { With([](FaceController& f) { f.SetMouthMakeupData(nullptr); }); }

private:
    // Fetches the controller once and hands it on as a reference, so the lambdas need no null
    // check of their own.
    template <class F>
    void With(F action) {
        if (FaceController* face = faceController.Get()) action(*face);
    }
};

}  // namespace bm
