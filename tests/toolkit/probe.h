/*
 * Logs each handler call as a short word, so that a test can check which events reached the
 * control and in what order. Where a handler passes the event on, it logs first, so whatever the
 * base sets off in turn comes later in the log. Click, drag, middle, elsewhere and timer stop here
 * and do not reach the base.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/base_control.h"

// A focusable control that writes down what happens to it, and otherwise behaves as its base does.
class Probe final : public CBaseControl {
 public:
  explicit Probe(CWidget* parent) : CBaseControl(parent) { SetFocusable(true); }

  void OnPointerDown(const PointerEvent& event) override {
    Note("down");
    CBaseControl::OnPointerDown(event);
  }
  void OnPointerUp(const PointerEvent& event) override {
    Note("up");
    CBaseControl::OnPointerUp(event);
  }
  void OnClick(const PointerEvent&) override { Note("click"); }
  void OnPointerDrag(const PointerEvent&) override { Note("drag"); }
  void OnMiddleButtonDown(const PointerEvent&) override { Note("middle"); }
  void OnPointerReleasedElsewhere(const PointerEvent&) override { Note("elsewhere"); }
  void OnTimer(uint64_t) override { Note("timer"); }
  void OnFocusIn() override {
    Note("focus in");
    CBaseControl::OnFocusIn();
  }
  void OnFocusOut() override {
    Note("focus out");
    CBaseControl::OnFocusOut();
  }
  bool OnKey(KeyAction action) override {
    keys.push_back(action);
    Note("key");
    return CBaseControl::OnKey(action);
  }

  std::vector<std::string> log;
  std::vector<KeyAction> keys;
  std::function<void(const std::string& what)> hook;

 private:
  void Note(const std::string& what) {
    // The hook runs before the entry is added, so inside it the log still ends with the previous
    // event.
    if (hook) hook(what);
    log.push_back(what);
  }
};
