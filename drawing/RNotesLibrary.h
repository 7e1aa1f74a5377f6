// The note library: reusable notes in two INI files per print language,
// the system notes delivered with the program (only read here) and the
// user's own notes, with the variable codes a note text stores.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;
struct CRNotes;

enum { NOTE_CODES_TO_DISPLAY = 0, NOTE_CODES_TO_STORE = 1 };

// "NumberOfNotes" of the file; 0 without.
int iGetNotesSlotCount(const CString& strFile);
// Slot i of the file; false, the note untouched, for an empty title.
bool bReadNote(int nSlot, CRNotes& note, const CString& strFile);
// Into the user notes file; slot -1 takes the first free slot, else one
// more than the file holds. The slot used comes back.
bool bWriteNote(int& nSlot, const CRNotes& note);
// The user notes first, then the system notes; titles compared without
// regard to case. False without an active project or a match.
bool bFindNote(const CString& strTitle, CRNotes& note);
// Codes "<n>" to the texts the editor shows, or those texts to codes.
void vConvertNoteCodes(CString& strText, int nDirection);
