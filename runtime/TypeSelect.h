// Geometry, list and value helpers shared by the model and the commands, and
// the mapping between object type numbers and the select-by-type commands.
#pragma once

#include <climits>

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"

class CArchive;
class CRLayers;
class CRObject;
class CRWallType;

// The command of the select-by-type menu for a type number; 0 for a number
// that the class table does not list, so it never selects another kind.
UINT nTypeSelectCommand(WORD nType);
// The menu text of a select-by-type command, empty when the menu has none.
CString strGetTypeSelectText(UINT nCommand);
// The object type an entry of the select-by-type menu stands for; 0 for a
// command that is no entry of the type table.
WORD nGetSelectCommandType(UINT nCommand);
// The display name of a type: its menu text without "&" and cut before
// "..."; the metal-web joist type gives its brand name.
CString strGetObjectTypeName(int nType);

bool bIsLeftOfLine(const CGPoint& ptOnLine, double dAngle, const CGPoint& ptTest);
void vAddRectCorners(const CGPoint& ptCentre, double dAngle, double dLength, double dWidth,
                     CArray<CGPoint, const CGPoint&>& aPoints);
int nFindInArray(const CObArray& a, const CObject* p);
int nNextIndex(int i, int n);
void vSortUIntArray(CUIntArray& a);
// "1,3,5-8" gives 1, 3, 5, 6, 7, 8; the result is the count of numbers.
// A range stops at the limit, so that a typed 1-999999999 is no list of a
// thousand million numbers for a caller that uses none above the limit;
// each caller says its own limit.
int nParseRangeList(const CString& strText, CUIntArray& a, UINT nLimit);
void vParsePair(const CString& strText, char chSeparator, double dDefault1, double dDefault2,
                double& dValue1, double& dValue2);
// Four bytes in the project file; any non-zero value reads as true.
void SerializeBool(CArchive& ar, bool& b);
void vDeleteObList(CObList& list);
// Which layers a drawing pass draws: every normal layer, or those the layer
// table shows for the current layer.
struct CRLayerFilter
{
    int nCurrentLayer = -1;
    BYTE bNormalAlways = 0;
    const CRLayers* pLayers = nullptr;
};
// Appends the present objects of the source whose layer passes the filter.
void vFilterByLayer(const CRLayerFilter& filter, const CObArray& aSource, CObArray& aTarget);
// The same rule for one layer.
bool bPassesLayerFilter(const CRLayerFilter& filter, int nLayer);

// Whether a wall of the active document is of that type; the walls register
// how their type is found.
bool bIsWallTypeUsed(const CRWallType* pType);
void vSetWallTypeOfHook(const CRWallType* (*pfn)(CRObject* pWall));
// The wall type of a wall; none until the walls registered how to find it.
const CRWallType* pGetWallTypeOf(CRObject* pWall);
// Takes out of the list the dimension lines whose measure points are gone;
// those lines are deleted by the dimension-line array, which registers how.
void vPurgeDimLinesFromList(CObArray& a);
void vSetRemoveInvalidDimLinesHook(void (*pfn)(CObArray& aDimLines));
// Joins split walls and roof-surface boundaries; empties the array.
void vJoinSplitObjects(CObArray& a);
