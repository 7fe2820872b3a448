#pragma once
// ScrollSnapRect: turns a scroll view into a paged car carousel. It lays the pages out side by
// side, glides to a page and snaps onto it, turns a quick swipe into a one-page step, shows the
// arrows only where there is a neighbour and marks the current page's dot. Each page is a car:
// the page the carousel settles on is the selected car (the garage's cur_car, "curCar", the
// upgrade buttons, the lock sign and the story start control).
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"

namespace um {

class ButtonUpgrade;
namespace ui {
class Image;
class RectTransform;
class ScrollRect;
}  // namespace ui

class ScrollSnapRect : public Component,
                       public ui::BeginDragHandler,
                       public ui::DragHandler,
                       public ui::EndDragHandler {
 public:
  int startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;    // seconds of real time
  int fastSwipeThresholdDistance = 100;   // canvas units
  float decelerationRate = 10;
  Ref<SceneObject> prevButton;
  Ref<SceneObject> nextButton;
  ui::SpriteRef unselectedPage;
  ui::SpriteRef selectedPage;
  Ref<SceneObject> pageSelectionIcons;

  int _fastSwipeThresholdMaxLimit = 0;
  Ref<ui::ScrollRect> _scrollRectComponent;
  Ref<ui::RectTransform> _scrollRectRect;
  Ref<ui::RectTransform> _container;
  bool _horizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  Vec2 _lerpTo{};
  std::vector<Vec2> _pagePositions;
  bool _dragging = false;
  float _timeStamp = 0;
  Vec2 _startPosition{};
  bool _showPageSelection = false;
  int _previousPageSelectionIndex = -1;
  std::vector<Ref<ui::Image>> _pageSelectionImages;
  int _cur_car = 0;
  std::vector<Ref<ButtonUpgrade>> _btn_upgrades;

  void start() override;
  void update() override;

  void SetPagePositions();
  void SetPage(int aPageIndex);
  void LerpToPage(int aPageIndex);
  void InitPageSelection();
  void SetPageSelection(int aPageIndex);
  void NextScreen();
  void PreviousScreen();
  int GetNearestPage() const;
  void RefreshButUpgrade();

  void onBeginDrag(ui::PointerEventData& e) override;
  void onDrag(ui::PointerEventData& e) override;
  void onEndDrag(ui::PointerEventData& e) override;

 private:
  Vec2 contentPosition() const;
  void setContentPosition(Vec2 p);
  int clampPage(int p) const;
  // The car updates of a page change: "curCar", the garage's car, the buttons, the arrows.
  void selectCurrentPage(const char* trigger);
  void showArrows();
};

}  // namespace um
