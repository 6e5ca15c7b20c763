// placeholder so the library has a translation unit
namespace tolvik { void settings_placeholder() {} }
