#pragma once
// How much of a document from outside (a file, a web answer) a reader takes in. Deeper nesting or a
// larger text is refused before anything walks the tree, so no reader recurses without a bound and
// no answer fills the memory.
#include <cstddef>

namespace um {

struct DocumentLimits {
  size_t maxBytes = 8u << 20;  // bytes of text
  int maxDepth = 64;           // arrays and objects (JSON) or elements (XML) inside one another
};

}  // namespace um
