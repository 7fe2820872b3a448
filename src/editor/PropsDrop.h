#pragma once
// PropsDrop: a prop on the editor's map. A new one (isCreate false) follows the pointer and is
// placed by the next release; a placed one is picked up by a press: a movable prop hangs from the
// pointer on a hinge joint, a static one moves with it. With the eraser on, a press deletes it;
// Delete over it does too. Escape drops a drag back where it began and cancels a placement.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace um {

class SpriteRenderer;
class HingeJoint2D;
class LevelEditor;

class PropsDrop : public Component,
                  public ui::PointerEnterHandler,
                  public ui::PointerExitHandler,
                  public ui::PointerDownHandler,
                  public ui::PointerUpHandler {
 public:
  int type_int = 0;
  bool isDragging = false;
  bool isEnter = false;
  Ref<SpriteRenderer> sp;
  Ref<HingeJoint2D> hinge;
  Vec2 mousePosition;
  int count = 0;
  bool isCreate = false;
  bool isStatic = false;
  Vec3 startPos;
  Vec3 mousePosition3;
  Ref<LevelEditor> l_editor;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onPointerEnter(ui::PointerEventData& e) override;
  void onPointerExit(ui::PointerEventData& e) override;
  void onPointerDown(ui::PointerEventData& e) override;
  void onPointerUp(ui::PointerEventData& e) override;
  // A new prop picked by a click on its tool (pressed and let go there) keeps following the pointer
  // until the next release instead of dropping under the tool bar.
  void keepPlacing();

 private:
  void place();
  void setJoint(bool on);
  SceneObject& top() const;
  int createdFrame_ = -1;
  Vec3 dragFrom_;
  bool started_ = false;
};

}  // namespace um
