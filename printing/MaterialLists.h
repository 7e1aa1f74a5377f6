// The text lists of a project's material: monospaced tables built on demand
// from the active project, for rich texts, drawing-sheet forms and pick
// lists. A list keeps no state; no project or nothing to list gives an
// empty text.
#pragma once

#include "platform/afx/AfxString.h"

class CMapStringToString;

class CKapDoc;
class CObArray;
class CRTruss;
class CStringArray;

// The trusses of the document's selection; all trusses when it holds none.
void vGetListTrusses(CKapDoc* pDoc, CObArray& aTrusses);
// The project's number of roofs, at least 1.
int nGetRoofCount(CKapDoc* pDoc);
// "IFX_COUNT" of the language file's frame texts in form mode, else "pcs".
CString strGetListUnit(bool bFormMode);
// The key's text in the mark's design file, at most 80 characters; empty
// when missing.
CString strReadDesignValue(const CString& strMark, const CString& strSection, const CString& strKey);
// "height", "quality" and "profile" of the file's first timber line; false,
// with the map emptied, when the file has none.
bool bReadDesignTimber(const CString& strFile, CMapStringToString& mapTimber);
// A design-file value of the member: section "GEO_ZOL"; empty without a
// design file.
CString strGetMemberDesignValue(CRTruss* pTruss, LPCTSTR pszKey, LPCTSTR pszDefault = "");

// Beams and columns (steel false) or steel beams, one row per mark.
CString strBeamColumnList(const CObArray& aTrusses, bool bSteel, bool bWithLengths, bool bFormMode);
// Whether the beam-and-column list of the kind has anything to show.
bool bHasBeamList(const CObArray& aTrusses, bool bSteel);

class CChildFrame;
// Site-nailed connector plates of the marks' design files, counted over
// the project; fixed-font mode wraps them for the pick-list print.
CString strSiteNailedJointList(const CStringArray& aMarks, bool bFixedFont);
bool bHasSiteNailedPlates(const CStringArray& aMarks);
// The project's quotation roof lines as a table of type, unit and quantity.
CString strRoofQuantityList(bool bFixedFont);
// The scab marks under the frame's heading; without a frame's view no
// heading.
CString strScabList(CKapDoc* pDoc, CChildFrame* pFrame, const CObArray& aTrusses);
