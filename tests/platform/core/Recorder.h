/*
 * Hooks append lines of the form id.hook to a journal the test owns; the update hooks write only
 * while logUpdates is set, but fixed steps are counted either way.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, so tests can check order.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace um::test {

struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  int count(const std::string& s) const {
    int n = 0;
    for (auto& l : lines) n += l == s;
    return n;
  }
  // Gives the first match, or -1 if there is none; check for >= 0 before comparing two positions,
  // or a missing line passes as the earliest.
  int indexOf(const std::string& s) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
};

class Recorder : public Component {
 public:
  Recorder(Journal& j, std::string id) : j_(&j), id_(std::move(id)) {}
  void awake() override { j_->add(id_ + ".awake"); }
  void onEnable() override { j_->add(id_ + ".enable"); }
  void start() override { j_->add(id_ + ".start"); }
  void update() override {
    if (logUpdates) j_->add(id_ + ".update");
  }
  void fixedUpdate() override {
    ++fixedUpdates;
    if (logUpdates) j_->add(id_ + ".fixed");
  }
  void lateUpdate() override {
    if (logUpdates) j_->add(id_ + ".late");
  }
  void onDisable() override { j_->add(id_ + ".disable"); }
  void onDestroy() override { j_->add(id_ + ".destroy"); }
  bool logUpdates = false;
  int fixedUpdates = 0;

 private:
  // Not owned: it must outlive the engine, because teardown still calls hooks that write here.
  Journal* j_;
  std::string id_;
};

}  // namespace um::test
