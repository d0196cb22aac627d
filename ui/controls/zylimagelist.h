#pragma once
// A list of pictures of one size, picked by index (the expand images of the
// table of contents, the icons of the check list).
#include <QPixmap>
#include <vector>

using TZylImageList = std::vector<QPixmap>;

// The width of the list's pictures (that of the first), 0 for an empty list.
inline int BeeldBreedte(const TZylImageList& lijst) { return lijst.empty() ? 0 : lijst.front().width(); }
