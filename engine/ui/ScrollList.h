#pragma once
// A recycling vertical scroll list: `totalCount` rows of one height, top to bottom, of which
// only those in view (and the one partly entering) exist as nodes, instances of the row
// template under a "Content" child. A row coming into view is handed to the data source with
// its index (ProvideData); rows leaving are reused for the ones entering. The pointer drags
// the list (UiPointer) and the mouse wheel over it scrolls it; a released drag glides on and
// slows down (inertia), and the scroll position stays between the top and the last row's
// bottom. The list's rectangle clips what is drawn and pressed inside it. It owns its row
// nodes; the data source is not owned.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollDataSource.h"

namespace engine {

class Node;
class RectTransform;

class ScrollList : public Component {
 public:
  // The rows' filler. A component data source is forgotten once destroyed.
  void dataSource(ScrollDataSource* source);
  ScrollDataSource* dataSource() const;
  int totalCount() const { return _totalCount; }
  // Negative reads 0. Rows already shown keep their data until refilled.
  void totalCount(int v);
  const std::shared_ptr<Template>& rowTemplate() const { return _rowTemplate; }
  void rowTemplate(std::shared_ptr<Template> v);
  // Canvas units from one row's top to its bottom; 0 takes the row template's own height.
  float rowHeight() const;
  void rowHeight(float v) { _rowHeight = v; }
  float spacing() const { return _spacing; }
  void spacing(float v) { _spacing = v; }
  float paddingTop() const { return _paddingTop; }
  void paddingTop(float v) { _paddingTop = v; }
  float paddingBottom() const { return _paddingBottom; }
  void paddingBottom(float v) { _paddingBottom = v; }
  bool inertia() const { return _inertia; }
  void inertia(bool v) { _inertia = v; }
  // The part of the gliding speed left after one second (0..1).
  float decelerationRate() const { return _decelerationRate; }
  void decelerationRate(float v) { _decelerationRate = v; }
  bool clip() const { return _clip; }
  void clip(bool v) { _clip = v; }

  // Scrolls to the top and fills the rows in view again from row 0 (also after the data or
  // the count changed).
  void Refill();
  // How far the content is scrolled down from the top, in canvas units.
  float scrollPosition() const { return _scroll; }
  // Clamped to 0..maxScroll(); rows follow at once.
  void scrollPosition(float v);
  float maxScroll() const;
  // Canvas units per second the content glides at (positive: towards later rows).
  float velocity() const { return _velocity; }
  float contentHeight() const;
  Node* content() const { return _content.get(); }

  // The rows that exist now, as (index, node), by index.
  struct Row {
    int index = 0;
    Ref<Node> node;
  };
  const std::vector<Row>& rows() const { return _rows; }
  // The node showing row `index`; null when it is not in view.
  Node* RowNode(int index) const;

  // Pointer steps, from UiPointer; points are screen pixels.
  void OnPointerDown();
  void BeginDrag(glm::vec2 screen);
  void Drag(glm::vec2 screen);
  void EndDrag(glm::vec2 screen);
  bool dragging() const { return _dragging; }
  // The mouse wheel over the list: a row a notch, positive notches towards the top.
  void Wheel(float notches);

  void Awake() override;
  void Update() override;

  static void Describe(TypeBuilder<ScrollList>& t);

 private:
  // The pointer's y in the list's local space.
  bool PointerY(glm::vec2 screen, float& y) const;
  // Brings the rows in line with the scroll position: those out of view are taken back, those
  // coming into view are placed and filled.
  void UpdateRows(bool refillAll);
  Node* TakeRow();
  void PlaceRow(Node* row, int index) const;
  RectTransform* viewport() const;

  Ref<Component> _sourceOwner;  // the data source as a component, when it is one
  ScrollDataSource* _source = nullptr;
  int _totalCount = 0;
  std::shared_ptr<Template> _rowTemplate;
  float _rowHeight = 0.0f;
  mutable float _templateHeight = -1.0f;  // measured from the first row made
  float _spacing = 0.0f;
  float _paddingTop = 0.0f;
  float _paddingBottom = 0.0f;
  bool _inertia = true;
  float _decelerationRate = 0.135f;
  bool _clip = true;

  Ref<Node> _content;
  std::vector<Row> _rows;
  std::vector<Ref<Node>> _spare;  // made rows not in view, inactive
  std::vector<int> _entering;     // this update's rows coming into view
  int _shownFirst = 0;            // the rows in view at the last update
  int _shownLast = -1;
  float _scroll = 0.0f;
  float _velocity = 0.0f;
  bool _dragging = false;
  float _dragStartScroll = 0.0f;
  float _dragStartY = 0.0f;
  float _lastDragScroll = 0.0f;
};

}  // namespace engine
