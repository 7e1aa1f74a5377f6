// The state of one run of the design-script reader, shared by the readers
// of the command families. It lives while vParseDesignScript runs.
#pragma once

#include "core/GCArray.h"
#include "core/GPointArray.h"
#include "core/RObAr.h"
#include "core/RObArTypes.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "script/RDimensionParser.h"
#include "script/RScriptState.h"
#include "truss/TrussAr.h"
#include "walls/RWallAr.h"

#include <map>
#include <memory>

class CKapChildFrame;
class CKapDoc;
class CRDimensionParser;
class CRDimensions;
class CRFormats;
class CRTruss;
class CRObject;
class CRRoofScriptState;
class CRTrussMacroParser;
class CStdioFile;
class CRWallType;
class CRWallTypeAr;

struct CRScriptRun
{
    CRScriptRun(CKapDoc* pDocArg, CStdioFile& fileArg, int& nLayerArg, int& nImportAsArg, BYTE& bColourSetArg,
                COLORREF& crColourArg, CObArray& aTargetArg, CGCArray<CRTrussMacroParser>& aMacrosArg);
    ~CRScriptRun();

    // The next line of the file without its line end; false at its end.
    bool bReadLine(CString& strLine);

    CKapDoc* pDoc;
    CStdioFile& file;
    int& nLayer;
    int& nImportAs;
    BYTE& bColourSet;
    COLORREF& crColour;
    CObArray& aTarget;
    CGCArray<CRTrussMacroParser>& aMacros;

    CRWallAr aWalls;
    CRTrussAr aParamTrusses;
    CRTrussAr aLayoutTrusses;
    CRLineAr aLines;
    CRObAr aCircles;
    CRObAr aArcs;
    CRObAr aRectangles;
    CRObAr aPictures;
    CRObAr aEllipses;
    RichTextArray aRichTexts;
    CRGroupObjectAr aGroups;
    CGPointArray aPolyline;
    // Owned; they become dimension lines at the end.
    CGCArray<CRDimensionParser> aDimensionParsers;
    std::map<int, CRGroupObject*> mapLayerGroups;

    short nLineType = -1;
    int nWeightCode = -1;
    CString strFont;
    bool bFill = false;
    COLORREF crFill = 0;
    CRGroupObject* pGroup = nullptr;
    bool bGroupPerLayer = false;
    bool bLayersAdded = false;
    bool bWallImport = false;
    double dWallTop = 0.0;
    int nDefaultLayer = 0;
    // A block's lines and key values, for one block after the other.
    CString strBlockLine;
    CScriptBlockValues blockValues;
    // The roofs of the run; made once the wall-top level is known.
    std::unique_ptr<CRRoofScriptState> pRoof;
};


// Drawing commands: true when the word was one of them.
bool bReadDrawingCommand(CRScriptRun& run, const CString& strWord, const CString& strRest);
// IMAGE x, y, width, height, path: a picture filling the rectangle down
// and to the right of the corner.
void vAddScriptImage(CRScriptRun& run, const CString& strRest);
// The object goes to the current group, or to its kind's list.
void vPlaceScriptObject(CRScriptRun& run, CRObject* pObject, CObArray& aKindList);
void vApplyScriptLayer(CKapDoc* pDoc, int nImportAs, int& nLayer, CRObject* pObject);
void vApplyScriptColour(BYTE bColourSet, COLORREF crColour, CRObject* pObject);

// Wall commands: true when the word was one of them.
bool bReadWallCommand(CRScriptRun& run, const CString& strWord, const CString& strRest);
// A TrussStart block up to its end word: a list-only truss from its
// parameters goes to the target at once; false when the block made none.
bool bReadTrussParams(CRScriptRun& run);
// The end's stub length, and with it whether the end has a stub.
void vSetTrussStub(CRTruss* pTruss, int nEnd, double dLength);
// Hips and jacks (family 0, variants 2, 3 and 8) pointing to the left
// (direction above 90 and up to 270 degrees) get mark side 2, the others of
// them 0; other trusses keep theirs.
void vSetTrussSideCode(CRTruss* pTruss);
// The trusses of the group get one new mark: the next free one of the first
// truss's type among the document's trusses.
void vRemarkTrussGroup(CKapDoc* pDoc, CRFormats& formats, const CObArray& aGroup);
// Every entry of the member id gets the depth (none at 0 or less); a limit
// below it is raised to it while the record's limits are on.
void vSetMemberDepth(CRDimensions& dimensions, int nMemberId, int nDepth);
// A TrussLayoutStart block up to its end word: the member joins the run's
// layout list; false when the block made none.
bool bReadTrussLayout(CRScriptRun& run);
// The layout members get free marks and end links and go to the target.
void vAssignScriptTrussMarks(CRScriptRun& run);
// Drops the walls shorter than 1.0 in plan and links the others.
void vFinishScriptWalls(CRScriptRun& run);
// The list's "Skorsten" type, appended when it has none.
CRWallType* pGetChimneyWallType(CRWallTypeAr& aTypes);
