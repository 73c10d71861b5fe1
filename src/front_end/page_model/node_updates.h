// From nodes to controls. Code that changes something raises the levels of the nodes concerned;
// one ApplyNodeUpdates then carries them all out. Nodes without a control are passed over.
#pragma once

#include "front_end/page_model/node.h"

// Creates and binds the controls that the subtree lacks, parents first. A root goes into the page
// area; any other node needs its parent's control. ApplyNodeUpdates then configures them.
void CreateSubtreeWidgets(PageModelNode& node);

// Carries out and clears the pending levels of a subtree.
void ApplyNodeUpdates(PageModelNode& node);

// Raises every node of the subtree that shows a value far enough for it to be fetched again.
void RefreshNodeTexts(PageModelNode& node);

// RefreshNodeTexts, then ApplyNodeUpdates.
void RefreshSubtree(PageModelNode& node);

// These act at once, on the one node.
void RefreshNodeState(PageModelNode& node);
void RefreshNodeText(PageModelNode& node);
void ReconfigureNode(PageModelNode& node);

// Enables, disables or hides a node. Unlike a change made to its control or widget, this lasts
// through later updates.
void SetNodeState(PageModelNode& node, ControlState state);

// Enters the subtree's controls in the focus order, after those that are in it.
void RegisterFocusables(PageModelNode& node);

// Does nothing for a node that cannot take the focus.
void FocusNode(const PageModelNode& node);

// The focused widget; null when there is none.
CWidget* FocusedWidget();

// Has the lists around the focused widget scroll it into view.
void RevealFocusedWidget();
