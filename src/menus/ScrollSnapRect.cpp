/*
 * Pages a scroll view by moving its content to one stored position per page. start() measures the
 * view, lays out the pages and jumps to the first one shown; after that the arrows and the end of
 * a drag choose a page through LerpToPage(), and update() glides there. _currentPage becomes the
 * target as soon as a glide starts, so the car selection, the arrows and the lock sign change
 * before the content arrives. The dots follow the content instead, through GetNearestPage().
 */
#include "menus/ScrollSnapRect.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "gameplay/StoreKeys.h"
#include "menus/ButtonUpgrade.h"
#include "menus/MainMenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace um {

namespace {
float squaredDistance(Vec2 a, Vec2 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
void setActive(const Ref<SceneObject>& obj, bool on) {
  if (obj) obj->setActive(on);
}
}  // namespace

Vec2 ScrollSnapRect::contentPosition() const { return _container ? _container->anchoredPosition : Vec2{}; }

void ScrollSnapRect::setContentPosition(Vec2 p) {
  if (_container) _container->anchoredPosition = p;
}

// The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs bounds
// in order. With 5 pages, 7 becomes 4 and -1 becomes 0.
int ScrollSnapRect::clampPage(int p) const { return std::clamp(p, 0, std::max(0, _pageCount - 1)); }

void ScrollSnapRect::start() {
  _btn_upgrades.clear();
  for (ButtonUpgrade* b : scene().findObjectsOfType<ButtonUpgrade>(true)) _btn_upgrades.emplace_back(b);
  // Without a garage, startingPage keeps the value it was given and only _cur_car comes from the
  // store.
  MainMenuManager* m = MainMenuManager::instance.get();
  if (auto* store = engine().service<PreferenceStore>())
    if (auto v = StoreKeys::findInRange(*store, StoreKeys::curCar, 0, MainMenuManager::kCars - 1)) _cur_car = *v;
  // The carousel always opens on the newest unlocked car, whatever "curCar" holds.
  if (m) startingPage = _cur_car = m->open_cars;

  _scrollRectComponent = getComponent<ui::ScrollRect>();
  _scrollRectRect = getComponent<ui::RectTransform>();
  _container = _scrollRectComponent ? _scrollRectComponent->content.get() : nullptr;
  _pageCount = _container ? static_cast<int>(_container->gameObject().children().size()) : 0;
  if (ui::ScrollRect* s = _scrollRectComponent.get()) {
    if (s->horizontal && !s->vertical) {
      _horizontal = true;
    } else if (!s->horizontal && s->vertical) {
      _horizontal = false;
    } else {
      Log::warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
      _horizontal = true;
    }
  }
  _lerp = false;

  // The order matters: SetPage needs the positions SetPagePositions stores, and _currentPage must
  // be set before the arrows and the upgrade buttons are refreshed below.
  SetPagePositions();
  SetPage(startingPage);
  InitPageSelection();
  if (_showPageSelection) SetPageSelection(startingPage);

  // The listeners hold a Ref and test it on each click instead of capturing a bare this.
  Ref<ScrollSnapRect> self = this;
  if (nextButton)
    if (auto* b = nextButton->getComponent<ui::Button>()) b->onClick.addListener([self] {
        if (self) self->NextScreen();
      });
  if (prevButton)
    if (auto* b = prevButton->getComponent<ui::Button>()) b->onClick.addListener([self] {
        if (self) self->PreviousScreen();
      });
  showArrows();
  // Takes _currentPage and not startingPage, because SetPage has clamped it to the pages that
  // exist.
  if (m) m->cur_car = _currentPage;
  RefreshButUpgrade();
}

void ScrollSnapRect::update() {
  if (!_lerp) return;
  // Each frame covers a share of the distance left, so the glide slows as it nears the page: rate
  // 10 and a 0.016 s frame give 16 percent. The cap at 1 makes a long frame land on the target
  // instead of passing it.
  float t = std::min(decelerationRate * time().deltaTime(), 1.0f);
  Vec2 p = contentPosition();
  setContentPosition({p.x + (_lerpTo.x - p.x) * t, p.y + (_lerpTo.y - p.y) * t});
  // Steps that shrink with the distance would take very long to arrive, so within half a unit (0.5
  // squared is 0.25) the content snaps to the exact position and the glide ends.
  if (squaredDistance(contentPosition(), _lerpTo) < 0.25f) {
    setContentPosition(_lerpTo);
    _lerp = false;
    if (_scrollRectComponent) _scrollRectComponent->stopMovement();
  }
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRect::SetPagePositions() {
  // Leaving here keeps _pagePositions empty, which SetPage and LerpToPage take as a sign to do
  // nothing.
  if (!_scrollRectRect || !_container) return;
  Vec2 own = _scrollRectRect->size();
  int w = 0, h = 0;
  int contentW = 0, contentH = 0;
  if (_horizontal) {
    w = static_cast<int>(own.x);
    contentW = w * _pageCount;
    // A swipe must be shorter than one page; onEndDrag treats a longer drag as a move to the
    // nearest page.
    _fastSwipeThresholdMaxLimit = w;
  } else {
    h = static_cast<int>(own.y);
    contentH = h * _pageCount;
    _fastSwipeThresholdMaxLimit = h;
  }
  // The content keeps its height (or width) across the view; pages fill it.
  Vec2 size = _container->size();
  _container->sizeDelta = {_horizontal ? static_cast<float>(contentW) : size.x,
                           _horizontal ? size.y : static_cast<float>(contentH)};
  setContentPosition({static_cast<float>(contentW / 2), static_cast<float>(contentH / 2)});
  _pagePositions.clear();
  int i = 0;
  for (SceneObject* child : _container->gameObject().children()) {
    // Pages are placed around the content's centre. Three pages 800 wide give a content width of
    // 2400 and pages at -800, 0 and 800. Vertical pages run from the top down, so their offsets
    // fall instead.
    Vec2 pos = _horizontal ? Vec2{static_cast<float>(w / 2 - contentW / 2 + i * w), 0}
                           : Vec2{0, static_cast<float>(contentH / 2 - h / 2 - i * h)};
    if (auto* rt = child->getComponent<ui::RectTransform>()) rt->anchoredPosition = pos;
    // The content has to move the opposite way to bring a page into view, so the page at -800 is
    // stored as 800.
    _pagePositions.push_back({-pos.x, -pos.y});
    ++i;
  }
}

// Jumps without a glide and leaves the car selection alone; start() updates that itself.
void ScrollSnapRect::SetPage(int aPageIndex) {
  if (_pagePositions.empty()) return;
  aPageIndex = clampPage(aPageIndex);
  setContentPosition(_pagePositions[static_cast<size_t>(aPageIndex)]);
  _currentPage = aPageIndex;
}

void ScrollSnapRect::LerpToPage(int aPageIndex) {
  if (_pagePositions.empty()) return;
  aPageIndex = clampPage(aPageIndex);
  _lerpTo = _pagePositions[static_cast<size_t>(aPageIndex)];
  _lerp = true;
  _currentPage = aPageIndex;
}

void ScrollSnapRect::InitPageSelection() {
  _showPageSelection = unselectedPage != nullptr && selectedPage != nullptr;
  if (!_showPageSelection) return;
  // Icons are matched to pages by index, so a different count turns the dots off altogether.
  if (!pageSelectionIcons || static_cast<int>(pageSelectionIcons->children().size()) != _pageCount) {
    Log::warning("Different count of pages and selection icons - will not show page selection");
    _showPageSelection = false;
    return;
  }
  _previousPageSelectionIndex = -1;
  _pageSelectionImages.clear();
  int i = 0;
  for (SceneObject* child : pageSelectionIcons->children()) {
    auto* img = child->getComponent<ui::Image>();
    if (!img) Log::warning("Page selection icon at position ", i, " is missing Image component");
    // An icon without an Image still takes a slot, so that icon i stays paired with page i.
    _pageSelectionImages.emplace_back(img);
    ++i;
  }
}

void ScrollSnapRect::SetPageSelection(int aPageIndex) {
  // Called on every frame of a glide or drag, so it returns early while the nearest page stays the
  // same. An index of -1 means no dot has been marked yet.
  if (aPageIndex == _previousPageSelectionIndex) return;
  auto dot = [this](int i) -> ui::Image* {
    if (i < 0 || i >= static_cast<int>(_pageSelectionImages.size())) return nullptr;
    return _pageSelectionImages[static_cast<size_t>(i)].get();
  };
  if (_previousPageSelectionIndex >= 0)
    if (ui::Image* d = dot(_previousPageSelectionIndex)) d->sprite = unselectedPage;
  if (ui::Image* d = dot(aPageIndex)) d->sprite = selectedPage;
  _previousPageSelectionIndex = aPageIndex;
}

void ScrollSnapRect::showArrows() {
  setActive(nextButton, _currentPage < _pageCount - 1);
  setActive(prevButton, _currentPage > 0);
}

// Expects _currentPage to hold the new page already, so callers run LerpToPage first. The trigger
// names the way the content slides: "Left" towards a higher page, "Right" towards a lower one.
void ScrollSnapRect::selectCurrentPage(const char* trigger) {
  if (auto* store = engine().service<PreferenceStore>()) StoreKeys::write(*store, StoreKeys::curCar, _currentPage);
  MainMenuManager* m = MainMenuManager::instance.get();
  if (m) m->cur_car = _currentPage;
  RefreshButUpgrade();
  showArrows();
  if (m) {
    m->PlayAnimUpgrade(trigger);
    m->RefreshOpenCar();
  }
}

void ScrollSnapRect::NextScreen() {
  LerpToPage(_currentPage + 1);
  selectCurrentPage("Left");
}

void ScrollSnapRect::PreviousScreen() {
  LerpToPage(_currentPage - 1);
  selectCurrentPage("Right");
}

// Compares squared distances, which give the same order without a square root. A tie keeps the
// lower index, and with no pages the current page is returned.
int ScrollSnapRect::GetNearestPage() const {
  Vec2 p = contentPosition();
  int nearest = _currentPage;
  float best = FLT_MAX;
  for (size_t i = 0; i < _pagePositions.size(); ++i) {
    float d = squaredDistance(p, _pagePositions[i]);
    if (d < best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void ScrollSnapRect::RefreshButUpgrade() {
  for (auto& b : _btn_upgrades)
    if (b) b->RefreshUpgrade();
  MainMenuManager* m = MainMenuManager::instance.get();
  if (!m) return;
  // With open_cars at 2, page 3 shows the lock, page 2 shows btn_go, and page 1 shows neither.
  setActive(m->lock_car, _currentPage > m->open_cars);
  setActive(m->btn_go, _currentPage == m->open_cars);
}

void ScrollSnapRect::onBeginDrag(ui::PointerEventData&) {
  // Clearing the flag makes the next onDrag record a fresh start. Ending the glide keeps update()
  // from pulling the content away from the finger.
  _dragging = false;
  _lerp = false;
}

void ScrollSnapRect::onDrag(ui::PointerEventData&) {
  if (!_dragging) {
    _dragging = true;
    // Real time is used so that the swipe limit does not depend on the game's time scale.
    _timeStamp = time().realtimeSinceStartup();
    _startPosition = contentPosition();
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void ScrollSnapRect::onEndDrag(ui::PointerEventData&) {
  Vec2 p = contentPosition();
  // Positive means towards a higher page on both axes: the content moves left for pages laid out
  // to the right, and up for pages laid out downwards.
  float d = _horizontal ? _startPosition.x - p.x : p.y - _startPosition.y;
  float held = time().realtimeSinceStartup() - _timeStamp;
  if (_scrollRectComponent) _scrollRectComponent->stopMovement();
  // With the default limits and pages 800 wide, 150 units in 0.2 s is a swipe and turns one page.
  // The same distance in 0.5 s is a slow drag and glides back, because the old page is still
  // nearest.
  if (held < fastSwipeThresholdTime && static_cast<float>(fastSwipeThresholdDistance) < std::fabs(d) &&
      std::fabs(d) < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
    if (d > 0) NextScreen();
    else PreviousScreen();
  } else {
    // A slow drag that settles on another page selects that car, as a swipe would.
    int before = _currentPage;
    LerpToPage(GetNearestPage());
    if (_currentPage != before) selectCurrentPage(_currentPage > before ? "Left" : "Right");
  }
  _dragging = false;
}

}  // namespace um
