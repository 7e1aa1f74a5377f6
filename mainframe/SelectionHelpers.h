// Helpers of the main frame's commands on the selection.
#pragma once

#include "platform/win32/WinTypes.h"

class CObArray;
class CStringArray;
class CKapDoc;
class CMainFrame;
class CRCommand;
class CRSelAr;
class CRTruss;
class CRTrussAr;

// A truss operation without arguments, run on every chosen truss.
using PFN_TRUSS_OPERATION = void (CRTruss::*)();
// The selected trusses, in selection order, leave the selection; without
// any, every truss of the project is taken. On the active document: the
// undo step, the operation on each, the truss stage of the model update, a
// modified mark and every view brought up to date.
void vApplyToSelectedTrusses(UINT nUndoId, CObArray& aSelection, CRTrussAr* pAllTrusses,
                             PFN_TRUSS_OPERATION pfnOperation);
// The same on the selected trusses only; the update also runs for none.
void vApplyToSelectedTrusses(UINT nUndoId, CObArray& aSelection, PFN_TRUSS_OPERATION pfnOperation);
// The selected objects of the type go first (bToStart) or last in their
// drawing lists, one by one in selection order.
void vMoveSelectedInDrawOrder(CKapDoc* pDoc, int nType, bool bToStart);
// What a construction command hands on: whether the frame took the command.
BYTE bSetCommandFrom(CMainFrame* pFrame, CRCommand* pCommand);

// The model-update stages a set of objects needs after it was deleted or
// moved, as bit flags into nStages; false when none of them needs any.
bool nGetDeleteStages(const CObArray* pObjects, int& nStages);
// The trusses (type 4) of the document's selection, in selection order.
void vGetSelectedTrusses(CKapDoc* pDoc, CObArray& aTrusses);
// Takes out every object that the frame's chosen type (its m_nTypeFilter)
// does not pass: 0 passes all, 1 also space lines and construction
// circles; with 11 the wall-plate straps pass only when every brace is one.
void vFilterByChosenType(CObArray& aObjects, int nFilter);
// The same on a selection: the objects that do not pass leave it.
void vFilterSelectionByChosenType(CRSelAr& sel, int nFilter);
// The braces the user drew go to aManual, the others to aGenerated, each in
// the order of aBraces; empty entries go nowhere.
void vSplitManualBraces(const CObArray& aBraces, CObArray& aManual, CObArray& aGenerated);
// The design files of the names that no truss of the project carries any
// more are offered for deletion, one question per name ("All" stops asking);
// names without a file in the project's folder are dropped from the list.
void vOfferDeleteUnusedTrussFiles(CKapDoc* pDoc, CStringArray& aNames);
// The trusses of the selection grouped into runs of parallel trusses; in
// each run the trusses between the outer two are spaced evenly. On the
// document: the undo step, the truss stage of the model update and a redraw.
void vDistributeTrussRuns(CKapDoc* pDoc, UINT nUndoId, const CObArray& aSelection);
