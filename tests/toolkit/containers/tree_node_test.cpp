/*
 * Builds small trees of nodes inside a list five rows high and checks keys, clicks and the actions
 * reported to the owner. AddNode hangs a node into its parent's content and binds its title, so
 * nesting comes from the parent passed in. Walk turns a series of key presses into a string of the
 * titles focused on the way, in which a repeated letter means that the focus did not move.
 */
#include "tests/toolkit/controls/control_fixture.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/containers/vertical_list_container.h"

namespace {

using enum AttributeId;
constexpr int kRow = CTreeNodeContainer::kRowHeight;
// The actions, as the owner's event values read them.
constexpr int kChoose = static_cast<int>(CTreeNodeContainer::Action::kChoose);
constexpr int kShowHelp = static_cast<int>(CTreeNodeContainer::Action::kShowHelp);

class TreeNode : public ControlTest {
 protected:
  CTreeNodeContainer* AddNode(std::u16string_view title, CBaseControl* parent,
                              bool expandable = false) {
    auto* node = Add<CTreeNodeContainer>({{kX, 0},
                                          {kY, 0},
                                          {kWidth, 300},
                                          {kFontSize, 14},
                                          {kAutoSizeHeight, true},
                                          {kExpandable, expandable},
                                          {kCollapsedArrowId, 1},
                                          {kExpandedArrowId, 2},
                                          {kNodeIconId, 3},
                                          {kNodeIconIdHover, 4}},
                                         parent->GetContentWidget());
    Bind(node, {}, ValueType::kText, MakeTextValue(title));
    return node;
  }

  // The focus must be on a tree node after each press, because the focused widget's delegate is
  // used as one without a check.
  std::u16string Walk(Key key, int times) {
    std::u16string titles;
    for (int i = 0; i < times; ++i) {
      Press(key);
      const CWidget* focused = GetEventLoop().FocusListQuery(FocusQuery::kFocused);
      titles += DelegateAs<CTreeNodeContainer>(focused)->GetLabel()->GetText();
    }
    return titles;
  }

  CVerticalListContainer* list_ =
      Add<CVerticalListContainer>({{kWidth, 320}, {kHeight, 5 * kRow}, {kFocusable, false}});
};

TEST_F(TreeNode, ArrowKeysWalkWhatIsExpandedAndEnabled) {
  auto* a = AddNode(u"a", list_, true);
  AddNode(u"-", a)->SetState(ControlState::kDisabled);
  auto* b = AddNode(u"b", a, true);
  auto* c = AddNode(u"c", b);
  auto* d = AddNode(u"d", list_);
  Focus(a);
  // With node a collapsed, its children are passed over. The first Down reaches d and the second
  // stays there, as d is the last node.
  EXPECT_EQ(Walk(Key::kDown, 2), u"dd");

  list_->GetWidget()->BroadcastMessage(WidgetMessage::kExpand);
  Settle();
  // Node c is two levels below a, at 20 pixels a level.
  EXPECT_EQ(c->GetWidget()->GetAbsX() - a->GetWidget()->GetAbsX(), 40);
  // The nodes a, b and c make three rows, so the disabled node takes no room.
  EXPECT_EQ(d->GetWidget()->GetAbsY() - a->GetWidget()->GetAbsY(), 3 * kRow);
  EXPECT_EQ(Walk(Key::kUp, 4), u"cbaa");
  EXPECT_EQ(Walk(Key::kDown, 1), u"b");
  // Collapses b, which has the focus. Node c drops out of the walk and d moves up by one row.
  Press(Key::kLeft);
  EXPECT_EQ(Walk(Key::kDown, 1), u"d");
  EXPECT_EQ(d->GetWidget()->GetAbsY() - a->GetWidget()->GetAbsY(), 2 * kRow);
}

// Twelve nodes in a view of five rows leave a largest scroll of seven rows. A page takes the focus
// from a to j, nine nodes on, and from l back to c; where fewer are left it stops at the end.
TEST_F(TreeNode, PageKeysMoveTheListByItsHeight) {
  for (char16_t title = u'a'; title <= u'l'; ++title) AddNode({&title, 1}, list_);
  GetEventLoop().FocusFirstEnabled();
  EXPECT_EQ(Walk(Key::kPageDown, 3), u"jll");
  EXPECT_EQ(list_->GetContentWidget()->GetY(), -7 * kRow);
  EXPECT_EQ(Walk(Key::kPageUp, 3), u"caa");
}

TEST_F(TreeNode, TheArrowAndTheIconAreClicked) {
  auto* node = AddNode(u"a", list_, true);
  AddNode(u"b", node);
  // x 21 is just past the arrow and leaves the node collapsed, while x 20 below is still on it and
  // expands the node.
  Click(In(node, 21, 10));
  EXPECT_EQ(PixelIn(node, 1, 11), ColorOfPicture(1));
  Click(In(node, 20, 10));
  EXPECT_EQ(PixelIn(node, 1, 11), ColorOfPicture(2));

  const int right = node->Content()->GetWidth();
  EXPECT_EQ(PixelIn(node, right - 8, 10), ColorOfPicture(3));
  Click(In(node, right - 23, 20));
  Click(In(node, right - 6, 20));
  EXPECT_EQ(PixelIn(node, right - 8, 10), ColorOfPicture(4));
  // Four clicks give three reports, and the last click, on the icon at the right, is the one that
  // chooses.
  EXPECT_THAT(TakeValues(OwnerEvent::kActivated), ElementsAre(kShowHelp, kShowHelp, kChoose));
}

TEST_F(TreeNode, ReportsTheNodeMovedToForItsHelpAndEnterForAChoice) {
  auto* a = AddNode(u"a", list_);
  AddNode(u"b", list_);
  Focus(a);
  // Drops the events from focusing a, so that the check starts with the walk.
  TakeEvents();
  // The second Down finds no further node and must not report b again, which leaves a single
  // kShowHelp.
  Walk(Key::kDown, 2);
  Press(Key::kEnter);
  EXPECT_THAT(TakeValues(OwnerEvent::kActivated), ElementsAre(kShowHelp, kChoose));
}

}  // namespace
