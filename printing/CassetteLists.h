// The cassette information list (one block per cassette: members by
// trussmark, braces, metal work, decking, weight and size) and the decking
// component lists, for rich texts and drawing-sheet forms.
#pragma once

#include "platform/afx/AfxString.h"

#include <utility>
#include <vector>

class CKapDoc;
class CObArray;
class CRDeckingBoundary;
class CRDeckingComponent;

// The six printf formats of a block's columns (name, height, thickness,
// length, count, plies), each as wide as its longest entry.
struct CRCassetteColumnFormats
{
    CString strName, strHeight, strThickness, strLength, strCount, strPlies;
};
void vGetCassetteColumnFormats(const CObArray& aMembers, const CObArray& aBraces, CRCassetteColumnFormats& formats);

// No cassette array: every cassette of the project.
CString strCassetteList(CKapDoc* pDoc, const CObArray* pCassettes, bool bFormMode, bool bWithDecking);
CString strAllCassettesList(CKapDoc* pDoc, bool bFormMode);
// The blocks of the given cassettes with their decking, as a workshop
// drawing carries them beside the panel.
CString strGetCassetteInfoText(CKapDoc* pDoc, const CObArray& aCassettes);
CString strCassetteBraceLines(const CObArray& aBraces, const CObArray& aMembers);

// Equal names in a row count as one line, the count times the factor.
CString strDeckingComponentList(const CObArray& aComponents, int nFactor, const CString& strIndent);
CString strCassetteDeckingList(const CRDeckingBoundary* pBoundary, const CString& strIndent);
// The selected decking components, all when none is selected, times the
// number of roofs.
CString strDeckingDetailedList(CKapDoc* pDoc);
// Every decking component times the number of roofs; with bSelectedFirst
// the selected ones when any is selected.
CString strDeckingTotalLine(CKapDoc* pDoc, bool bSelectedFirst = false);
// Empty without a decking object.
CString strDeckingCountLine(const CRDeckingBoundary* pBoundary);
// The same line for a count; a cassette without decking has 0 components.
CString strDeckingCountText(int nCount);
CString strDeckingComponentLine(int nCount, double dSize1, double dSize2, const CString& strName,
                                const CString& strIndent);
// One part of a cut pattern: its head (a board name or a cut length) and
// the counted texts after it.
struct CRCutPatternPart
{
    CString strHead;
    std::vector<std::pair<int, CString>> aEntries;
};
// "n no." of the count, the board text and the parts, each as the head and
// its "%dx%s" entries in brackets, joined by " + ".
CString strDeckingCutLine(int nCount, const CString& strBoard, const std::vector<CRCutPatternPart>& aParts);
