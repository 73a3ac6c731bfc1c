/*
 * Shows a long list through a few row nodes by working out which indices the scroll position
 * brings into view and recycling nodes between them. Dragging, the wheel and gliding all change
 * the position through scrollPosition, which clamps it and calls UpdateRows; Update also calls
 * that on frames without a glide, to catch changes of size or count. UpdateRows moves the content,
 * turns leaving rows into spares, places the entering ones and last of all asks the data source to
 * fill them. Awake has to run first, since without the content node no rows are made.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Gliding slower than this (canvas units per second) stops.
constexpr float kStopSpeed = 1.0f;
// How quickly the drag speed estimate follows the pointer (per second).
constexpr float kSpeedFollow = 10.0f;

}  // namespace

void ScrollList::Describe(TypeBuilder<ScrollList>& t) {
  t.Field("rowTemplate", &ScrollList::_rowTemplate)
      .Field("rowHeight", &ScrollList::_rowHeight)
      .Field("spacing", &ScrollList::_spacing)
      .Field("paddingTop", &ScrollList::_paddingTop)
      .Field("paddingBottom", &ScrollList::_paddingBottom)
      .Field("inertia", &ScrollList::_inertia)
      .Field("decelerationRate", &ScrollList::_decelerationRate)
      .Field("clip", &ScrollList::_clip)
      .Setter<int>("totalCount", static_cast<void (ScrollList::*)(int)>(&ScrollList::totalCount));
}

void ScrollList::Awake() {
  Node* n = node();
  n->GetOrAddComponent<RectTransform>();
  Node* content = n->Find("Content");
  if (!content) content = Node::Create("Content", n);
  content->layer(n->layer());
  _content = content;
  RectTransform* rect = content->GetOrAddComponent<RectTransform>();
  // Anchored across the list's top edge with a width delta of 0, the content is as wide as the
  // list. With its pivot at the top too, an anchored y equal to the scroll position lifts it by
  // just that much.
  rect->anchorMin({0.0f, 1.0f});
  rect->anchorMax({1.0f, 1.0f});
  rect->pivot({0.5f, 1.0f});
  rect->sizeDelta({0.0f, contentHeight()});
  rect->anchoredPosition({0.0f, _scroll});
}

void ScrollList::dataSource(ScrollDataSource* source) {
  _source = source;
  // A source that is not a Component leaves this reference null, so its destruction goes unnoticed
  // and it has to be replaced before it dies.
  _sourceOwner = dynamic_cast<Component*>(source);
}

ScrollDataSource* ScrollList::dataSource() const {
  if (_sourceOwner.token() && !_sourceOwner) return nullptr;  // its component was destroyed
  return _source;
}

void ScrollList::totalCount(int v) { _totalCount = std::max(v, 0); }

void ScrollList::rowTemplate(std::shared_ptr<Template> v) {
  _rowTemplate = std::move(v);
  _templateHeight = -1.0f;
  for (Row& row : _rows) Object::Destroy(row.node.get());
  for (Ref<Node>& spare : _spare) Object::Destroy(spare.get());
  _rows.clear();
  _spare.clear();
  // With no rows left, the check for live nodes in UpdateRows passes, so an unchanged range would
  // return early and leave the view empty. Even an empty list, whose range is 0 to -1, differs
  // from this one.
  _shownFirst = 0;
  _shownLast = -2;  // shows no range: the next update makes the rows in view
}

float ScrollList::rowHeight() const {
  if (_rowHeight > 0.0f) return _rowHeight;
  return std::max(_templateHeight, 0.0f);
}

// Three rows of 40 with spacing 10 and paddings of 5 give 5 + 5 + 120 + 20 = 150. The max keeps an
// empty list from subtracting one spacing.
float ScrollList::contentHeight() const {
  const float n = static_cast<float>(_totalCount);
  return _paddingTop + _paddingBottom + n * rowHeight() + std::max(n - 1.0f, 0.0f) * _spacing;
}

RectTransform* ScrollList::viewport() const {
  return node() ? node()->GetComponent<RectTransform>() : nullptr;
}

float ScrollList::maxScroll() const {
  const RectTransform* view = viewport();
  const float height = view ? view->rect().height : 0.0f;
  return std::max(contentHeight() - height, 0.0f);
}

void ScrollList::scrollPosition(float v) {
  _scroll = std::isfinite(v) ? std::clamp(v, 0.0f, maxScroll()) : 0.0f;
  UpdateRows(false);
}

Node* ScrollList::RowNode(int index) const {
  for (const Row& row : _rows) {
    if (row.index == index) return row.node.get();
  }
  return nullptr;
}

void ScrollList::Refill() {
  // Ending the drag as well keeps the next Drag call from restoring an offset based on the old
  // start.
  _velocity = 0.0f;
  _dragging = false;
  _scroll = 0.0f;
  UpdateRows(true);
}

// Prefers the newest spare whose node still lives, dropping dead ones on the way, and otherwise
// makes a row under the content. Null means there is no template or content, or that the template
// failed to build.
Node* ScrollList::TakeRow() {
  while (!_spare.empty()) {
    Ref<Node> spare = _spare.back();
    _spare.pop_back();
    if (Node* row = spare.get()) {
      row->SetActive(true);
      return row;
    }
  }
  Node* content = _content.get();
  if (!_rowTemplate || !content) return nullptr;
  std::string error;
  Node* row = _rowTemplate->Instantiate(content, false, &error);
  if (!row) {
    Log("scroll list \"{}\": no row: {}", node()->name(), error);
    return nullptr;
  }
  if (_templateHeight < 0.0f) {
    const RectTransform* rect = row->GetOrAddComponent<RectTransform>();
    // PlaceRow puts both vertical anchors at 1, so their span adds nothing and the size delta
    // alone is the row's height.
    _templateHeight = rect->sizeDelta().y;
  }
  return row;
}

void ScrollList::PlaceRow(Node* row, int index) const {
  RectTransform* rect = row->GetOrAddComponent<RectTransform>();
  // Rows hang from the content's top edge; their horizontal anchoring is the template's.
  rect->anchorMin({rect->anchorMin().x, 1.0f});
  rect->anchorMax({rect->anchorMax().x, 1.0f});
  rect->pivot({rect->pivot().x, 1.0f});
  // With padding 5, height 40 and spacing 10, row 2 starts at 5 + 2 * 50 = 105 and gets an
  // anchored y of -105.
  const float top = _paddingTop + static_cast<float>(index) * (rowHeight() + _spacing);
  rect->anchoredPosition({rect->anchoredPosition().x, -top});
}

void ScrollList::UpdateRows(bool refillAll) {
  Node* content = _content.get();
  if (!content) return;
  // The first row made tells the height of all when none is set.
  if (rowHeight() <= 0.0f && _rowTemplate && _totalCount > 0 && _rows.empty() && _spare.empty()) {
    if (Node* row = TakeRow()) {
      row->SetActive(false);
      // The first entering row reuses this node. Its presence among the spares also stops a
      // template of height 0 from making another row on every update.
      _spare.emplace_back(row);
    }
  }
  if (RectTransform* rect = content->GetComponent<RectTransform>()) {
    const glm::vec2 size{0.0f, contentHeight()};
    // Both setters lay out the whole content subtree, so they run only on a change. This comes
    // before the early return below because the content must move even while the same rows stay in
    // view.
    if (rect->sizeDelta() != size) rect->sizeDelta(size);
    const glm::vec2 at{0.0f, _scroll};
    if (rect->anchoredPosition() != at) rect->anchoredPosition(at);
  }

  int first = 0;
  int last = -1;
  const float stride = rowHeight() + _spacing;
  const RectTransform* view = viewport();
  if (rowHeight() > 0.0f && stride > 0.0f && view) {
    const float height = view->rect().height;
    // Rows that merely touch an edge are left out. With height 40, spacing 10, padding 5, scroll
    // 100 and a view of 100, first is floor(55 / 50) + 1 = 2 and last is ceil(195 / 50) - 1 = 3:
    // row 1 ends at 95 and row 4 starts at 205.
    first = static_cast<int>(std::floor((_scroll - _paddingTop - rowHeight()) / stride)) + 1;
    last = static_cast<int>(std::ceil((_scroll + height - _paddingTop) / stride)) - 1;
    first = std::max(first, 0);
    last = std::min(last, _totalCount - 1);
  }

  // Nothing to do while the same rows stay in view (every frame of a list at rest).
  if (!refillAll && first == _shownFirst && last == _shownLast &&
      std::all_of(_rows.begin(), _rows.end(),
                  [](const Row& r) { return r.node.get() != nullptr; })) {
    return;
  }
  _shownFirst = first;
  _shownLast = last;

  // Rows leaving the view (all of them for a refill) become spares first, so the ones
  // entering reuse them and no more rows exist than are ever in view at once.
  std::erase_if(_rows, [&](const Row& row) {
    if (!row.node) return true;
    if (!refillAll && row.index >= first && row.index <= last) return false;
    _spare.push_back(row.node);
    return true;
  });

  _entering.clear();
  for (int index = first; index <= last; ++index) {
    if (!RowNode(index)) _entering.push_back(index);
  }
  for (const int index : _entering) {
    Node* row = TakeRow();
    if (!row) break;
    PlaceRow(row, index);
    // Keeps the rows sorted by index even when one enters from above.
    const auto at = std::lower_bound(_rows.begin(), _rows.end(), index,
                                     [](const Row& r, int i) { return r.index < i; });
    _rows.insert(at, Row{index, Ref<Node>(row)});
  }
  // Spares are hidden only now, so a node reused in this pass is not switched off and on again.
  for (Ref<Node>& spare : _spare) {
    if (Node* row = spare.get(); row && row->activeSelf()) row->SetActive(false);
  }
  // Filled once everything is placed: a data source may look at its neighbours.
  for (const int index : _entering) {
    // Source and row are looked up afresh each time, as filling an earlier row may have destroyed
    // either.
    ScrollDataSource* source = dataSource();
    Node* row = RowNode(index);
    if (source && row) source->ProvideData(row, index);
  }
}

// Measures in the list's own space, which stays put while the content scrolls, so scrolling does
// not alter the drag distance.
bool ScrollList::PointerY(glm::vec2 screen, float& y) const {
  const Canvas* canvas = Canvas::Of(node());
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
          viewport(), screen, canvas ? canvas->viewCamera() : nullptr, local)) {
    return false;
  }
  y = local.y;
  return true;
}

void ScrollList::OnPointerDown() { _velocity = 0.0f; }

void ScrollList::BeginDrag(glm::vec2 screen) {
  _velocity = 0.0f;
  if (!PointerY(screen, _dragStartY)) return;
  _dragging = true;
  _dragStartScroll = _scroll;
  _lastDragScroll = _scroll;
}

// Works from the drag's starting point, not from the last step, so clamping at an edge adds no
// drift.
void ScrollList::Drag(glm::vec2 screen) {
  float y = 0.0f;
  if (!_dragging || !PointerY(screen, y)) return;
  // The content follows the pointer: moving it up scrolls towards later rows.
  scrollPosition(_dragStartScroll + (y - _dragStartY));
  const float dt = Time::unscaledDeltaTime();
  if (dt > 0.0f) {
    const float speed = (_scroll - _lastDragScroll) / dt;
    // At dt 0.02 the estimate moves 0.2 of the way, from 0 to 100 for a speed of 500. The min
    // stops steps longer than 0.1 seconds from overshooting.
    _velocity += (speed - _velocity) * std::min(1.0f, dt * kSpeedFollow);
  }
  _lastDragScroll = _scroll;
}

void ScrollList::EndDrag(glm::vec2) {
  _dragging = false;
  if (!_inertia) _velocity = 0.0f;
}

void ScrollList::Wheel(float notches) {
  const Canvas* canvas = Canvas::Of(node());
  const glm::vec2 at(Input::mousePosition());
  if (!RectTransformUtility::RectangleContainsScreenPoint(viewport(), at,
                                                          canvas ? canvas->viewCamera() : nullptr))
    return;
  _velocity = 0.0f;
  // A notch away from the user brings one row more into view from above.
  scrollPosition(_scroll - notches * (rowHeight() + _spacing));
}

void ScrollList::Update() {
  // The wheel is ignored during a drag, whose next step would overwrite its effect.
  if (const float notches = Input::mouseScrollDelta(); notches != 0.0f && !_dragging)
    Wheel(notches);
  if (_dragging || _velocity == 0.0f) {
    UpdateRows(false);  // the view may have changed size
    return;
  }
  const float dt = Time::unscaledDeltaTime();
  // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, half a
  // second takes 1000 to about 367, and a second half to 135.
  _velocity *= std::pow(std::clamp(_decelerationRate, 0.0f, 1.0f), dt);
  const float target = _scroll + _velocity * dt;
  scrollPosition(target);
  // An edge stops the glide; so does a crawl.
  if (_scroll != target || std::abs(_velocity) < kStopSpeed) _velocity = 0.0f;
}

}  // namespace engine
