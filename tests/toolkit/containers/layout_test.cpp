/*
 * Checks where the layout managers put plain children of a 250 x 100 container. Use installs a
 * layout and keeps a pointer to it for later settings, Fill adds probes of one size, and Positions
 * reads the results. Positions follows the container's child list, whereas children keeps the
 * order of creation.
 */
#include "tests/toolkit/probe.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/layouts/pack_layout.h"
#include "toolkit/layouts/scroll_stack_layout.h"
#include "toolkit/layouts/stack_layout.h"
#include "toolkit/layouts/tree_layout.h"
#include "toolkit/layouts/wrap_layout.h"

namespace {

using Points = std::vector<PixelPoint>;

class Layout : public ToolkitTest {
 protected:
  template <typename Kind, typename... Arguments>
  Kind* Use(Arguments... arguments) {
    // The container takes ownership, so the returned pointer is good only as long as this layout
    // stays installed.
    return container->SetLayout(std::make_unique<Kind>(arguments...));
  }
  void Fill(int count, int width, int height) {
    for (int i = 0; i < count; ++i) {
      children.push_back(Add<Probe>(container, {0, 0, width, height})->GetWidget());
    }
  }
  Points Positions() const {
    Points positions;
    for (const CWidget* child : container->Children()) positions.push_back(child->GetPosition());
    return positions;
  }

  CWidget* container = AddPatch(Page(), {0, 0, 250, 100}, kNoColor);
  std::vector<CWidget*> children;
};

// Two children and a gap take 205, and a third would need 310, so it starts a row at 20 + 5 = 25.
TEST_F(Layout, PacksAroundFixedChildren) {
  auto* layout = Use<CPackLayout>();
  layout->SetSpacing({.gap = {5, 5}});
  Fill(3, 100, 20);
  EXPECT_EQ(Positions(), (Points{{0, 0}, {105, 0}, {0, 25}}));
  EXPECT_EQ(layout->GetContentHeight(), 45);

  // From here child 2 keeps the place it is given, and the other two flow around it: child 0 moves
  // to x 105 and child 1 to the next row.
  children[2]->SetNoParentRelayout(true);
  children[2]->SetY(0);
  container->Arrange();
  EXPECT_EQ(Positions(), (Points{{105, 0}, {0, 25}, {0, 0}}));

  layout->SetMode(PackMode::kFromBottomRight);
  container->Arrange();
  EXPECT_EQ(Positions(), (Points{{25, 80}, {140, 80}, {0, 0}}));
}

// The gap of -5 overlaps the children, 100 - 5 = 95, and the search for a free place must still
// come to an end.
TEST_F(Layout, PackingEndsWithANegativeGap) {
  Use<CPackLayout>()->SetSpacing({.gap = {-5, -5}});
  Fill(2, 100, 20);
  EXPECT_EQ(Positions(), (Points{{0, 0}, {95, 0}}));
}

// The second child ends at 55 + 40 = 95, and a third at 100 would not fit into the width of 100.
TEST_F(Layout, WrapsIntoRows) {
  container->SetWidth(100);
  Use<CWrapLayout>()->SetSpacing({.margin = {10, 0}, .gap = {5, 5}});
  Fill(3, 40, 20);
  EXPECT_EQ(Positions(), (Points{{10, 0}, {55, 0}, {10, 25}}));
}

// The extent is the end of the last visible child plus the start offset of 4: 98 + 4 = 102, then
// 66 + 4 = 70 once child 2 is hidden.
TEST_F(Layout, AScrollStackReachesToItsLastVisibleChild) {
  auto* layout = Use<CScrollStackLayout>();
  layout->SetOrientation(Axis::kVertical);
  layout->SetStartOffset(4);
  layout->SetItemSpacing(2);
  Fill(3, 50, 30);
  EXPECT_EQ(Positions(), (Points{{0, 4}, {0, 36}, {0, 68}}));
  EXPECT_EQ(layout->GetExtent(), 102);
  children[2]->SetVisible(false);
  EXPECT_EQ(layout->GetExtent(), 70);
}

// The hidden child takes neither a row nor a gap, so child 2 is at 3 + 23 + 2 = 28 and the height
// is 28 + 23 + 3 = 54. An empty tree has height 0, without its margins.
TEST_F(Layout, ATreeIndentsItsVisibleRows) {
  auto* layout = Use<CTreeLayout>();
  layout->SetSpacing({.margin = {1, 3}, .gap = {0, 2}});
  EXPECT_EQ(layout->GetContentHeight(), 0);
  Fill(3, 50, 23);
  children[1]->SetVisible(false);
  EXPECT_EQ(children[2]->GetPosition(), (PixelPoint{21, 28}));
  EXPECT_EQ(layout->GetContentHeight(), 54);
}

TEST_F(Layout, TheItemOrderSurvivesRemovalsAndKeepsOtherChildren) {
  auto* layout = Use<CStackLayout>(Axis::kVertical);
  CWidget* title = AddPatch(container, {0, 0, 50, 5}, kNoColor);
  Fill(3, 50, 10);
  // Changes the child list but not the item order, which ApplyItemOrder then restores behind the
  // title.
  children[0]->BringToFront();
  container->RemoveChild(children[1]);
  layout->ApplyItemOrder(*container);
  EXPECT_EQ(container->GetFirstChild(), title);
  EXPECT_EQ(children[0]->GetY(), 5);
  EXPECT_EQ(children[2]->GetY(), 15);
}

// A taller first row moves 299 others. If each move started another arrangement, the count would
// grow with the list instead of staying within 3.
TEST_F(Layout, MovingEveryRowOfALongListDoesNotNest) {
  struct Counting : ILayoutManager {
    void Arrange(CWidget& list) override {
      ++runs;
      stack.Arrange(list);
    }
    CStackLayout stack{Axis::kVertical};
    int runs = 0;
  };
  auto* layout = Use<Counting>();
  container->SetAutoSizeHeight(true);
  Fill(300, 50, 10);
  // Drops the runs that Fill caused, so the count covers the one height change.
  layout->runs = 0;
  children[0]->SetHeight(20);
  EXPECT_LE(layout->runs, 3);
  EXPECT_EQ(container->GetHeight(), 3010);
}

}  // namespace
