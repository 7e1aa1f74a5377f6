// The main frame's side of fitting trusses in the truss design program: the
// list of trussmarks to fit with one truss beside each, which the frame
// fills, confirms and hands over, alone or ahead of a design run.
#pragma once

#include "core/RObAr.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CMainFrame;

class CRAutoFitList : public CRStrArray
{
public:
    CRAutoFitList(CMainFrame* pFrame, CKapDoc* pDoc) : m_pFrame(pFrame), m_pDoc(pDoc) {}
    // The trusses are not the list's to delete.
    ~CRAutoFitList() override;

    // One truss per name, in the order of the names.
    CRTrussAr m_aTrusses;
    CMainFrame* m_pFrame = nullptr;
    CKapDoc* m_pDoc = nullptr;
};

// Lists the trussmark of every truss whose design file exists, each mark
// once, after bringing the truss's ceiling level and valley height up to
// date with the model.
void vFillAutoFitList(CRAutoFitList& list, const CObArray& aTrusses);
// True when the user confirmed a list of two marks or more; Cancel empties
// the list.
bool bConfirmAutoFitList(CRAutoFitList& list);
