// Tables a rich text can show, generated from the project and set in the
// fixed-pitch face so the generated spacing lines the columns up; a rich
// text that remembers its table kind can have it regenerated later.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

class CRichEditCtrl;
class CRCassette;
class CKapDoc;
class CRDeckingBoundary;
class CStringArray;

enum eRichTableKind
{
    RICH_TABLE_NONE = 0,
    RICH_TABLE_LOOSE_TIMBER = 1,
    RICH_TABLE_SITE_NAILED_JOINTS = 2,
    RICH_TABLE_ROOF_QUANTITIES = 3,
    RICH_TABLE_METALWORK = 4,
    RICH_TABLE_METALWORK_LEGEND = 5,
    RICH_TABLE_SCABS = 6,
    RICH_TABLE_TRUSSMARKS = 7,
    RICH_TABLE_TRUSSMARK_LENGTHS = 8,
    RICH_TABLE_INFILL_SUMMARY = 9,
    RICH_TABLE_INFILL_DETAILED = 10,
    RICH_TABLE_INFILL_INDIVIDUAL = 11,
    RICH_TABLE_CASSETTE = 12,
    RICH_TABLE_DECKING_SUMMARY = 13,
    RICH_TABLE_DECKING_DETAILED = 14,
    RICH_TABLE_DECKING_CUTTING = 15,
    RICH_TABLE_DECKING_ANCILLARY = 16,
    RICH_TABLE_BEAMS = 17,
    RICH_TABLE_BEAMS_NO_LENGTH = 18,
    RICH_TABLE_STEEL_BEAMS = 19,
    RICH_TABLE_STEEL_BEAMS_NO_LENGTH = 20,
};

// The table face of the generated texts.
extern const char* const g_pszRichTableFace;

void vInsertTableText(const CString& strText, const CString& strFace, bool bReplaceAll, CRichEditCtrl& ctrl);
void vInsertWithCurrentColour(const CString& strText, const CString& strFace, CRichEditCtrl& ctrl);
void vInsertWithFace(const CString& strText, const CString& strFace, COLORREF crColour, CRichEditCtrl& ctrl);
// At the very end of the text a line break goes in first, so appended text
// takes the new paragraph's format; true when it did (the caller removes it
// again). False with a range selected.
bool bPrepareAppendAtEnd(const CString& strFace, CRichEditCtrl& ctrl);
void vRemoveLastChar(CRichEditCtrl& ctrl);

// The plain text of the kinds that come as one list text; empty for the
// others and without what the kind needs.
// The cassette table shows the given cassette with its decking, else all
// cassettes without.
CString strRichTableText(int nKind, CRCassette* pCassette = nullptr);
// Replaces the content by the kind's table; kinds outside 1 to 20 change nothing.
void vRefreshTableContent(int nKind, CRichEditCtrl& ctrl, CRCassette* pCassette);
// The metalwork of the trusses whose design files are named, as lines of
// plain text ended by CR LF: the list (0) or its legend (1).
CString strMetalworkTable(CKapDoc* pDoc, const CStringArray& asNames, int nLegend);
// The plain-text table of a command of the text editor's insert menu;
// empty for the menu's other commands and without a project. bFixedFont
// tells whether the text wants the table face.
CString strTextDlgTable(UINT nCommand, bool& bFixedFont);
void vBuildMetalwork(bool bReplaceAll, CRichEditCtrl& ctrl);
// The decking tables cover the owner's sheets, else the selected sheets or
// all of them: how many stock boards are cut to which lengths, and the
// screws, glue and tape the decking takes.
void vBuildDeckingCutting(bool bReplaceAll, CRichEditCtrl& ctrl, CRDeckingBoundary* pOwner);
void vBuildDeckingAncillary(bool bReplaceAll, CRichEditCtrl& ctrl, CRDeckingBoundary* pOwner);
void vBuildMetalworkLegend(bool bReplaceAll, CRichEditCtrl& ctrl);
