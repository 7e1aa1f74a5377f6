// How many of each metalwork item the trusses need, with the straps and
// fixings the program works out itself, as plain text or as rich-text rows:
// the schedule (counts) and the legend (which label stands for which item).
#pragma once

#include "loads/RMetalWork.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "runtime/Presets.h"

#include <vector>

class CKapDoc;
template <class T>
class CRZqiData;

// Count per item id ("%d" of the id); the name map gives the item's own name.
using CRMetalWorkCountMap = CMap<CString, LPCTSTR, int, int>;

struct CRMetalWorkLegendRow
{
    CString strFirst;
    short nSymbol = 0;
    COLORREF crColour = 0;
    CString strSecond;
};
using CRMetalWorkLegendRows = std::vector<CRMetalWorkLegendRow>;

// The preset's fixings over the spandrels of the active document.
inline int nCountSpandrelFixings(const CRFixingPreset* pPreset) { return nCountPresetItems(pPreset); }
// The gable restraint brackets of the spandrels, and with any of them the
// three presets' fixings; returns the three presets' sum.
int nCountPresetFixings(CKapDoc* pDoc, int& nGrb, int& nFixingsA, int& nCeilingStraps, int& nFixingsC);
void vCountWallStraps(CKapDoc* pDoc, int& nGable, int& nWallPlate);
int nCountTrussesWithItem(CRMetalWork* pItem, const CObArray& aTrusses);
void vCountMetalWork(const CRZqiData<CRMetalWork>* pTable, const CObArray& aTrusses, CRMetalWorkCountMap& mapCounts,
                     CMapStringToString* pNames);
void vAddStrapCount(int nCount, const CString& strStrap, CRMetalWorkCountMap& mapCounts, CMapStringToString* pNames);
void vCountStraps(CRMetalWorkCountMap& mapCounts, CMapStringToString* pNames);
void vCountAllMetalWork(CKapDoc* pDoc, const CObArray& aTrusses, CRMetalWorkCountMap& mapCounts,
                        CMapStringToString* pNames);

CString strMetalWorkSchedule(CKapDoc* pDoc, CRMetalWorkAr& aItems, const CObArray& aTrusses, bool bLegend,
                             bool bWithoutStraps, const CString& strPrefix);
CString strMetalWorkScheduleForNames(CKapDoc* pDoc, const CStringArray& asNames, bool bLegend);
CString strMetalWorkScheduleForTrusses(CKapDoc* pDoc, const CObArray& aTrusses, bool bLegend,
                                       const CString& strPrefix);
// Mode 1 the schedule, 0 the legend.
CRMetalWorkLegendRows GetMetalWorkLegendRows(CKapDoc* pDoc, CRMetalWorkAr& aItems, const CObArray& aTrusses, int nMode);
CRMetalWorkLegendRows GetMetalWorkLegendRowsForNames(CKapDoc* pDoc, const CStringArray& asNames, int nMode);
bool bHasMetalWorkId(const CRMetalWorkAr& aItems, int nId);
