/*
 * Three flags track a line: starting sets isTyping, the onTextShowed subscription made in Awake
 * marks it finished, and ResetTypewriter ends typing.
 */
#include "narrative/dialogue/QuarnFlowvineQuilletPlayer.h"

namespace bm {

void QuarnFlowvineQuilletPlayer::Awake() {
    shown = onTextShowed.Subscribe([this] { typewriterFinished = true; });
}

void QuarnFlowvineQuilletPlayer::OnStartFlowvineTypewriter() {
    isTyping = true;
    typewriterStarted = true;
    typewriterFinished = false;
}

void QuarnFlowvineQuilletPlayer::ResetTypewriter() {
    typewriterStarted = false;
    isTyping = false;
}

}  // namespace bm
