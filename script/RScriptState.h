// The design-script reader: runs a script file line by line against one
// document and hands every object it makes to the caller in a target
// array, and every truss macro block in a list of macro parsers.
#pragma once

#include "core/GCArray.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

class CKapDoc;
class CObArray;
class CStringArray;
class CRTrussMacroParser;
class CStdioFile;

// What a caller keeps between a run and its follow-up: the import mode,
// the explicit colour and the current layer survive into a later run.
class CRScriptState
{
public:
    explicit CRScriptState(CKapDoc* pDoc);

    void vRun(const CString& strPath, CObArray& aTarget, CGCArray<CRTrussMacroParser>& aMacros);
    int nGetImportAs() const { return m_nImportAs; }

    CKapDoc* m_pDoc = nullptr;
    int m_nImportAs = -1;
    BYTE m_bColourSet = 0;
    // Left for the run to take from the active window.
    int m_nLayer = 0;
    COLORREF m_crColour = 0;
};

// Nothing happens without a document, a target or a macro list.
void vParseDesignScript(const CString& strPath, CKapDoc* pDoc, int& nLayer, int& nImportAs, BYTE& bColourSet,
                        COLORREF& crColour, CObArray* pTarget, CGCArray<CRTrussMacroParser>* pMacros);

// The lexical rules the command readers share ---------------------------------
// The next line without its line end; false at the end of the file.
bool bReadScriptLine(CStdioFile& file, CString& strLine);
// Only a space ends the command word; the rest loses its leading blanks.
void vSplitCommandWord(const CString& strLine, CString& strWord, CString& strRest);
// Every space and tab goes.
void vRemoveBlanks(CString& strText);
// The items of an argument list, split at commas, each without its
// surrounding blanks.
void vSplitScriptArgs(const CString& strRest, CStringArray& aItems);
// A line without ":=" gives an empty key.
void vSplitKeyValue(const CString& strLine, CString& strKey, CString& strValue);
CString strValueAfterAssign(const CString& strText);

// A block's "key:=value" lines, as vSplitKeyValue splits them, kept only for
// the keys its reader asks about: the block's other lines cost nothing. The
// last line of a key wins. With bAnyCase a key counts in any case of its
// letters (the keys asked about are then given in capitals).
class CScriptBlockValues
{
public:
    // apszKeys: every key the reader asks about, nullptr after the last.
    CScriptBlockValues(const char* const* apszKeys, bool bAnyCase) { vStart(apszKeys, bAnyCase); }
    CScriptBlockValues() = default;
    // Empty again, for the next block's keys: one record serves a whole
    // script, its values' texts made once.
    void vStart(const char* const* apszKeys, bool bAnyCase);
    // A line without ":=", or with nothing before it, adds nothing.
    void vTakeLine(const CString& strLine);
    // False for a key the block lacks, and for one not asked about.
    bool bHas(const char* pszKey) const;
    // Empty for a key the block lacks.
    const CString& strText(const char* pszKey) const;

private:
    struct SSlot
    {
        const char* pszKey = nullptr;
        int nKeyLength = 0;
        bool bSet = false;
        CString strValue;
    };
    const SSlot* pFind(const char* pszKey) const;

    static constexpr int nMaxKeys = 24;
    SSlot m_aSlots[nMaxKeys];
    int m_nSlots = 0;
    bool m_bAnyCase = false;
};
// "a,b"; one number (or the comma first) gives both the same value.
void vParsePair(const CString& strText, double& dFirst, double& dSecond);
// The longest leading number, 0 when the text starts with none. The whole
// number reader stops at a decimal point.
double dScriptReal(const CString& strText);
// The same number of the text from psz on: read in the text an item was
// split from, it is the item's own, as the blank, comma or end after an
// item stops every number.
double dScriptRealAt(const char* psz);
int nScriptInt(const CString& strText);

// The chord depth overrides of the "TCDepth" and "BCDepth" words, 0 for
// none; they keep their values from one script to the next.
int nGetScriptTopChordDepth();
int nGetScriptBottomChordDepth();
// A command word holding "TCDepth" or "BCDepth" (with case) sets the
// override from the whole number after its ":=", 0 unless it is 1 or more.
void vReadChordDepthWord(const CString& strWord);
// A SET line's key and value into the active project's settings; keys it
// does not know change nothing. The walls the script has read but not yet
// handed over keep their wall types when an archive replaces the list.
void vReadSetCommand(const CString& strArgs, const CObArray* pPendingWalls = nullptr);
