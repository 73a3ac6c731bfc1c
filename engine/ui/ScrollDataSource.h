#pragma once
// What a ScrollList asks to fill its rows: the list keeps only the rows in view as nodes and
// hands each to its data source whenever the row comes to show another index.
namespace engine {

class Node;

class ScrollDataSource {
 public:
  // Fill `row` (an instance of the list's row template) with the data of row `index`, 0-based.
  virtual void ProvideData(Node* row, int index) = 0;

 protected:
  ~ScrollDataSource() = default;
};

}  // namespace engine
