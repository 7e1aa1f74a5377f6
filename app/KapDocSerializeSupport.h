// Pieces the project reader-writer and the template reader-writer share.
#pragma once

#include "platform/afx/AfxString.h"

class CArchive;
class CKapDoc;
class CKapView;

namespace kvdocfile
{
// The current wall type as its 16-bit index among the wall types (-1 for
// none); an index past them is a damaged file.
void vSerializeWallTypeIndex(CArchive& ar, CKapDoc& doc);
// The plan window opened first, whose display modes and layer the file
// keeps; none for a document without a window.
CKapView* pFirstView(const CKapDoc& doc);
// A 32-bit value either way.
void vSerializeInt(CArchive& ar, int& n);
// The design program's project file of the document's job folder; empty
// for a project without a folder.
CString strDesignProjectFile(const CKapDoc& doc);
}
