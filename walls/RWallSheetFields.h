// What the wall sheet's pages share: reading and writing a field that shows
// a value only when every edited wall agrees.
#pragma once

#include "platform/afx/ui/AfxWin.h"
#include "walls/RWallAr.h"

#include <functional>

class CParsedEdit;
class CRWall;
class CRWallType;
class CKapDoc;

namespace wallsheetfields
{
CRWall* pWallAt(const CRWallAr& aWalls, INT_PTR i);
// The end of the wall joined end to end at end n that meets that end: its
// other end when the two walls run the same way round, its same end when the
// partner was drawn the other way (start to start, end to end).
short nPartnerEnd(const CRWall& wall, short n);
CString strFormatLength(double d);
// The first wall's value, shown only when every wall agrees on the compared
// quantity (the criterion of CRWall::bIdentical).
void vShowDouble(CWnd& page, int nID, const CRWallAr& aWalls, int nCriterion, double (*pfnGet)(const CRWall&));
// An empty field gives false; text that is no number reads as 0.
bool bReadDouble(CWnd& page, int nID, double& d);
void vSetTriState(CWnd& page, int nID, const CRWallAr& aWalls, int nCriterion, int (*pfnGet)(const CRWall&));
// -1 for an undetermined box.
int nReadTriState(CWnd& page, int nID);
void vEnable(CWnd& page, int nID, bool bOn);
void vFillTypes(CWnd& page, int nID, CKapDoc* pDoc, int nSelect);
// The names of the entries fnAt gives from 0 up to the first none.
void vFillTypes(CWnd& page, int nID, const std::function<CRWallType*(int)>& fnAt, int nSelect);
CRWallType* pTypeAt(CKapDoc* pDoc, int nIndex);
int nTypeIndex(CKapDoc* pDoc, const CRWallType* pType);
// Lengths take digits, a point and a minus; counts digits only.
constexpr WORD nLengthKind = 161;
constexpr WORD nCountKind = 1;
void vSubclassNumbers(CWnd& page, CParsedEdit* pEdits, const int* pIds, int nCount, WORD nKind);
} // namespace wallsheetfields
