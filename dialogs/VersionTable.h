// The program versions whose project-file format the program can still
// write, and the program-wide choice of one of them ("SaveInVersion" in
// section "Security" of the application INI; 0 = the current format).
#pragma once

#include "platform/afx/AfxString.h"

#include <cstdint>

class CStringArray;
class CUIntArray;
template <class TYPE, class ARG_TYPE> class CArray;

int nGetSaveInVersion();
// Writes the setting and hands it to every open project.
void vSetSaveInVersion(int nVersionId);
// The format number to write for a version id; the current one (589) for
// an id the table does not have.
uint16_t nGetFormatVersionOf(int nVersionId);
// Empty for the current version and for ids the table does not have.
CString strGetVersionName(int nVersionId);
// The id of a version name, ignoring case; 0 when no version has it.
int nGetVersionIdByName(const CString& strName);
// Positions count from 1 (the current format) in table order, as the file
// types of the Save As dialog do.
int nGetVersionMenuIndex(int nVersionId);
int nGetVersionIdAt(int nPosition);
// One entry per older version: its name, or the Save As file-type text.
void vGetVersionNames(CStringArray& arNames, bool bPlain);
void vGetVersionIds(CArray<int, int>& arIds);
// At start: a user who saves in an older format is asked whether to go on.
void vConfirmSaveInVersion();
void vShowSaveInVersion();
