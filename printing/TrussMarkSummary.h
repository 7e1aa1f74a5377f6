// The truss-mark summaries of rich texts: pieces per trussmark with their
// plies, optionally with each mark's section or length.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxColl.h"

class CKapDoc;
class CObArray;

// The selected trusses of the active project, all when none is selected.
CString strTrussMarkSummary(bool bWithLengths);
CString strTrussMarkTable(CKapDoc* pDoc, const CObArray& aTrusses, bool bWithLengths);
// The ply counts of one mark's pieces, sorted ascending; counts times the
// number of roofs.
CString strQuantityText(const CUIntArray& aPlies);
bool bHasTrussMarkSummary(CKapDoc* pDoc, const CObArray& aTrusses);
