#include "setup_core/parser/retired_memory.h"

namespace {

std::vector<Bytes> gRetiredBlocks;

}  // namespace

void RetireBlock(Bytes block) { gRetiredBlocks.push_back(std::move(block)); }

void FreeRetiredBlocks() { gRetiredBlocks.clear(); }
