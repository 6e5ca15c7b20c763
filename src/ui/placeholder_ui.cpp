// placeholder so the library has a translation unit
namespace tolvik { void ui_placeholder() {} }
