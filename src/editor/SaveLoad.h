#pragma once
// SaveLoad: owns the open slot's level document. SaveIntoJson fills it from the editor scene and
// writes the slot's file; LoadFromJson reads the file (through PotionDataFile's checks) and
// rebuilds the scene from it. A bad file is refused with a logged error and left on disk; the
// editor keeps the base level.
#include "editor/PotionData.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace um {

class SplineShape;
class LevelEditor;

class SaveLoad : public Component {
 public:
  PotionData _PotionData;
  Ref<SplineShape> shape;
  Ref<LevelEditor> level_editor;

  void start() override;
  bool SaveIntoJson(int n);
  // True when the slot's file was read and applied.
  bool LoadFromJson(int n);
  // The slot's thumbnail from the screen at the end of this frame, once it has been drawn.
  void MakeScreen(int slot);
  Task readScreen(int i);
};

}  // namespace um
