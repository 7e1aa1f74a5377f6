// Piece counts of trusses for the lists: per mark, per production set and
// in total, with a mark's quantity shared among its trusses by their plies.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CKapDoc;
class CRTruss;

// The pieces of the trusses with the mark; a production set above 0 counts
// only the trusses of that set.
int nGetMarkCount(const CObArray& aTrusses, const CString& strMark, short nProductionSet);
// The pieces of one production set's trusses of one mark; -1 when the first
// truss's quantity is negative.
int nGetSetQuantity(CKapDoc* pDoc, const CObArray& aTrusses);
int nGetTotalCount(CKapDoc* pDoc, const CObArray& aTrusses);
// Trusses of the active document in one design state.
int nCountTrussesInState(short nState);
// Distinct marks (ignoring case) among the active document's trusses.
int nCountDocTrussMarks();
// Pieces of the mark shown in the active frame (every truss with all
// layers), optionally only those of the production set the main frame shows.
int nCountMarkShown(const CString& strMark, bool bAllLayers, bool bCurrentSetOnly);
// The pieces of its mark's quantity that fall on the truss's design file;
// -1 for a negative quantity, 0 without a document.
int nGetQuantityShare(CKapDoc* pDoc, CRTruss* pTruss, bool bShownOnly, bool bPerProductionSet);
// The trusses with the design file all take the next free mark of the
// first one's member type; empty when none has the name.
CString strGiveNextMark(const CObArray& aTrusses, const CString& strDesignName, CKapDoc* pDoc);
// Each mark's pieces in the array become the stored quantity of its
// trusses that count by type number: per production set when the project
// counts by sets, else for the whole mark when its first truss counts so.
void vStoreMarkQuantities(const CObArray& aTrusses);
// The same for one mark over every truss of the document, so that a list
// holding only some trusses of the mark counts them all.
void vStoreMarkQuantities(CKapDoc* pDoc, const CString& strMark);
// Lists, once per project until ticked away, the loops of load transfer the
// truss takes part in.
void vWarnCircularLoads(CRTruss& truss, CKapDoc* pDoc);
// Every truss of the array needs its design again.
void vResetDesignStates(const CObArray& aTrusses);
// The quantity the lists show for the truss's mark: its stored quantity, or,
// while no design program has set one, the pieces placed with its mark.
int nGetListQuantity(CRTruss* pTruss, bool bPerMark = false, short nSet = 0);

// Whether the active child frame shows the truss: on any layer but a
// background one while the frame displays all layers, or on a layer shown
// for the frame's current layer.
bool bIsShownInActiveFrame(CKapDoc* pDoc, CRTruss* pTruss);
