// Component apartments of the calling thread, in the vocabulary of OLE: a
// thread has to enter one before it activates component classes, and leaves
// it as often as it entered.
#pragma once

#include "platform/win32/WinTypes.h"

#define S_OK ((HRESULT)0L)
#define S_FALSE ((HRESULT)1L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0L)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define RO_E_CLOSED ((HRESULT)0x80000013L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_BOUNDS ((HRESULT)0x8000000BL)
#define E_ILLEGAL_METHOD_CALL ((HRESULT)0x8000000EL)
#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111L)
#define RPC_E_DISCONNECTED ((HRESULT)0x80010108L)
#define WEB_E_INVALID_JSON_STRING ((HRESULT)0x83750007L)
#define E_XAMLPARSEFAILED ((HRESULT)0x802B000AL)
#define E_FILE_NOT_FOUND_HRESULT ((HRESULT)0x80070002L)

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// S_OK when the thread enters its apartment, S_FALSE when it was in one
// already (the count goes up either way); E_INVALIDARG for an allocator,
// which this platform does not take.
HRESULT OleInitialize(LPVOID pvReserved);
// Undoes one OleInitialize of the calling thread; the thread leaves its
// apartment with the last one. Without an apartment it does nothing.
void OleUninitialize();

// How many OleInitialize calls of the calling thread are not undone yet.
int KvGetApartmentCount();
// S_OK inside an apartment, else CO_E_NOTINITIALIZED: what a component
// call on this thread would fail with.
HRESULT KvCheckApartment();
