#pragma once
// The text boxes whose text goes into a terminal entry refuse, as the agent
// types or pastes, a character that would break that entry (common/EntryText.h):
// the edit does not happen and a message names the field and the character.
#include "common/Workstation.h"

#include <QWidget>

namespace tolvik::ui {

// Guards every such box found under `root` that is not guarded yet; the
// messages go through `workstation`. Run again after more screens are built.
void GuardEntryTexts(QWidget* root, const Workstation& workstation);

} // namespace tolvik::ui
