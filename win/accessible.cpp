#include "win/accessible.h"

// commctrl.h and oleacc.h need windows.h first.
#include <commctrl.h>
#include <ole2.h>

#include <atomic>
#include <vector>

#include "form/mnemonics.h"
#include "win/accessibility_api.h"

namespace win {

namespace {

// Written out here: the import library's IID_ and CLSID_ symbols are data
// in oleacc.dll, which a static link resolves to a jump stub.
constexpr GUID kIAccIdentity{
    0x7852b78d, 0x1cfd, 0x41c1, {0xa6, 0x15, 0x9c, 0x0c, 0x85, 0x96, 0x0b, 0x5f}};
constexpr GUID kIAccPropServices{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kAccPropServices{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
// UI Automation's LiveSetting property, and its value Polite.
constexpr GUID kLiveSetting{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;

// What a button's default action is called on a Dutch Windows.
constexpr wchar_t kPress[] = L"Indrukken";

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

std::wstring TextOf(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A COM object is freed by its own Release, never through a pointer to
// one of its interfaces, which have no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The system's object for the window, with a role, a name and a default
// action of the game's own. Everything else (place, state, parent,
// navigation) is the system's.
class TAccessible final : public IAccessible, public IOleWindow {
 public:
  TAccessible(const TAccessibilityApi& api, HWND hwnd, IAccessible* system,
              const TAccessibleRole& role)
      : api_(api), hwnd_(hwnd), system_(system), role_(role) {}
  TAccessible(const TAccessible&) = delete;
  TAccessible& operator=(const TAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
    } else if (iid == __uuidof(IOleWindow)) {
      *out = static_cast<IOleWindow*>(this);
    } else if (iid == kIAccIdentity || iid == __uuidof(IServiceProvider)) {
      // Who the object is (for annotations such as the live setting) and
      // the bridge to UI Automation are the system's object's.
      return system_->QueryInterface(iid, out);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch, as the system's object answers it.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return system_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return system_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument) override {
    return system_->Invoke(id, iid, locale, flags, params, result, exception, argument);
  }

  // IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
    if (hwnd == nullptr) return E_POINTER;
    *hwnd = hwnd_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IAccessible: what the game knows better.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child) || role_.nameFrom == nullptr) return system_->get_accName(child, name);
    if (name == nullptr) return E_POINTER;
    const std::wstring text = form::WithoutMnemonics<wchar_t>(TextOf(role_.nameFrom));
    *name = text.empty() ? nullptr
                         : api_.sysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!text.empty() && *name == nullptr) return E_OUTOFMEMORY;
    return text.empty() ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child) || role_.role == 0) return system_->get_accRole(child, role);
    if (role == nullptr) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = role_.role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const HRESULT result = system_->get_accState(child, state);
    // Static text is read, never edited.
    if (SUCCEEDED(result) && IsSelf(child) && role_.role == ROLE_SYSTEM_STATICTEXT &&
        state->vt == VT_I4) {
      state->lVal |= STATE_SYSTEM_READONLY;
    }
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child) || !role_.pressable) return system_->get_accDefaultAction(child, action);
    if (action == nullptr) return E_POINTER;
    *action = api_.sysAllocString(kPress);
    return *action == nullptr ? E_OUTOFMEMORY : S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child) || !role_.pressable) return system_->accDoDefaultAction(child);
    // As a click: not while the control is hidden or a box holds the
    // window. Posted, so that the screen reader's call returns before
    // the click opens a box.
    HWND parent = ::GetParent(hwnd_);
    if (!::IsWindowVisible(hwnd_) || parent == nullptr || !::IsWindowEnabled(parent)) return E_FAIL;
    return ::PostMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd_), BN_CLICKED),
                          reinterpret_cast<LPARAM>(hwnd_))
               ? S_OK
               : E_FAIL;
  }

  // IAccessible: the system's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return system_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return system_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return system_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return system_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return system_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return system_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return system_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return system_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return system_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return system_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return system_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return system_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  ~TAccessible() { system_->Release(); }

  std::atomic<ULONG> references_{1};
  const TAccessibilityApi& api_;
  HWND hwnd_;
  IAccessible* system_;  // owned: one reference
  TAccessibleRole role_;
};

#pragma GCC diagnostic pop

}  // namespace

LRESULT AccessibleObject(HWND hwnd, WPARAM wParam, LPARAM lParam, const TAccessibleRole& role) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
  // A screen reader is asking: what it needs is loaded now.
  const TAccessibilityApi* api = AccessibilityApi();
  if (api == nullptr) return 0;  // the system answers as it would have
  IAccessible* system = nullptr;
  if (FAILED(api->createStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&system)))) {
    return 0;
  }
  auto* object = new (std::nothrow) TAccessible(*api, hwnd, system, role);
  if (object == nullptr) {
    system->Release();
    return 0;
  }
  const LRESULT result =
      api->lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
  object->Release();
  return result > 0 ? result : 0;
}

namespace {

LRESULT CALLBACK PromptedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR prompt) {
  if (message == WM_GETOBJECT) {
    if (const LRESULT object =
            AccessibleObject(hwnd, wParam, lParam, {0, reinterpret_cast<HWND>(prompt), false})) {
      return object;
    }
  } else if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(hwnd, PromptedProc, 0);
  }
  return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void NameAfterPrompt(HWND control, HWND prompt) {
  ::SetWindowSubclass(control, PromptedProc, 0, reinterpret_cast<DWORD_PTR>(prompt));
}

void AnnounceTextChange(HWND hwnd, bool live) {
  ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
  if (live) ::NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

namespace {

std::vector<HWND>& LiveRegions() {
  static std::vector<HWND> regions;
  return regions;
}

void AnnotateLiveRegions(const TAccessibilityApi& api) {
  IAccPropServices* services = nullptr;
  if (FAILED(api.coCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                  kIAccPropServices, reinterpret_cast<void**>(&services)))) {
    return;  // no annotations: the events still go out
  }
  VARIANT polite{};
  polite.vt = VT_I4;
  polite.lVal = kPolite;
  for (HWND hwnd : LiveRegions()) {
    if (::IsWindow(hwnd)) {
      services->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSetting,
                            polite);
    }
  }
  services->Release();
}

}  // namespace

void MarkLiveRegion(HWND hwnd) {
  // Annotated once a screen reader has asked for an object, which loads
  // what annotating needs; a window made after that, at once.
  LiveRegions().push_back(hwnd);
  if (const TAccessibilityApi* api = AccessibilityApiIfLoaded()) {
    AnnotateLiveRegions(*api);
  } else {
    static bool waiting = false;
    if (!waiting) WhenAccessibilityLoaded(AnnotateLiveRegions);
    waiting = true;
  }
}

}  // namespace win
