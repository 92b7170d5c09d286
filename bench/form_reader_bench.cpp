// Reading (and writing) a form description of 1000 components with 20
// published properties each.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/forms/form_reader.h"
#include "platform/forms/form_writer.h"
#include "platform/model/properties.h"

namespace zelk {
namespace {

// Times turning form text into a component tree and back. BenchText and ManyComponentsText build
// the input as strings before the timed loops, and the class infos of TBenchItem and TBenchForm
// describe the properties named in that text. Each benchmark registers both classes before its
// first read, then either parses the text once per iteration or parses it once up front and writes
// the form repeatedly. Property names and enum names in the generated text have to agree with
// those in the class info.
enum TBenchMode : uint8_t { bmFirst, bmSecond, bmThird };
ZELK_ENUM_INFO(TBenchMode, "bmFirst", "bmSecond", "bmThird")

class TBenchItem : public TComponent {
 public:
  ZELK_DECLARE_CLASS(TBenchItem)
  explicit TBenchItem(TComponent* owner = nullptr) : TComponent(owner) {}
  // Six integers, five doubles, three booleans and the five members below give 19 properties; Tag,
  // which BenchText also writes, brings each item to 20.
  int32_t i[6] = {};
  double d[5] = {};
  bool b[3] = {};
  TBenchMode mode = bmFirst;
  TFontStyles styles;
  std::string text;
  TColor color = clBlack;
  TColor back = clWhite;
};

class TBenchForm : public TComponent {
 public:
  ZELK_DECLARE_CLASS(TBenchForm)
  explicit TBenchForm(TComponent* owner = nullptr) : TComponent(owner) {}
};

// The index is a template argument, so each array slot gets its own plain function whose address
// the class info can take. N has no bounds check and must stay below the array's size.
template <int N>
int32_t GetI(const TBenchItem& x) { return x.i[N]; }
template <int N>
void SetI(TBenchItem& x, int32_t v) { x.i[N] = v; }
template <int N>
double GetD(const TBenchItem& x) { return x.d[N]; }
template <int N>
void SetD(TBenchItem& x, double v) { x.d[N] = v; }
template <int N>
bool GetB(const TBenchItem& x) { return x.b[N]; }
template <int N>
void SetB(TBenchItem& x, bool v) { x.b[N] = v; }

const TClassInfo& TBenchItem::StaticClassInfo() {
  using T = TBenchItem;
  // Built on the first call and then kept for the life of the process, so the returned reference
  // stays valid. The last argument of each property repeats that member's initialiser, for example
  // clWhite for Back; change both together.
  static const TClassInfo info =
      TClassBuilder<T, TComponent>("TBenchItem")
          .Integer("I0", &GetI<0>, &SetI<0>, 0).Integer("I1", &GetI<1>, &SetI<1>, 0)
          .Integer("I2", &GetI<2>, &SetI<2>, 0).Integer("I3", &GetI<3>, &SetI<3>, 0)
          .Integer("I4", &GetI<4>, &SetI<4>, 0).Integer("I5", &GetI<5>, &SetI<5>, 0)
          .Float("D0", &GetD<0>, &SetD<0>, 0).Float("D1", &GetD<1>, &SetD<1>, 0)
          .Float("D2", &GetD<2>, &SetD<2>, 0).Float("D3", &GetD<3>, &SetD<3>, 0)
          .Float("D4", &GetD<4>, &SetD<4>, 0)
          .Boolean("B0", &GetB<0>, &SetB<0>, false).Boolean("B1", &GetB<1>, &SetB<1>, false)
          .Boolean("B2", &GetB<2>, &SetB<2>, false)
          .Enum("Mode", [](T& x) { return x.mode; }, [](T& x, TBenchMode m) { x.mode = m; }, bmFirst)
          .Set("Styles", [](T& x) { return x.styles; }, [](T& x, TFontStyles s) { x.styles = s; },
               TFontStyles{})
          .String("Text", [](T& x) -> const std::string& { return x.text; },
                  [](T& x, const std::string& s) { x.text = s; }, "")
          .Color("Color", [](T& x) { return x.color; }, [](T& x, TColor c) { x.color = c; }, clBlack)
          .Color("Back", [](T& x) { return x.back; }, [](T& x, TColor c) { x.back = c; }, clWhite)
          .Build();
  return info;
}

const TClassInfo& TBenchForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TBenchForm, TComponent>("TBenchForm").Build();
  return info;
}

std::string BenchText(int components) {
  std::string s = "object BenchForm: TBenchForm\n";
  for (int n = 0; n < components; ++n) {
    const std::string k = std::to_string(n);
    s += "  object Item" + k + ": TBenchItem\n";
    // Values run from negative to positive across the items: I0 is -3000 for item 0 and 3993 for
    // item 999.
    for (int i = 0; i < 6; ++i) s += "    I" + std::to_string(i) + " = " + std::to_string(n * 7 + i - 3000) + "\n";
    // to_string gives six decimals and the suffix adds an exponent, so D0 of item 1 reads
    // 0.370000e-3 and the number parser has to handle both parts.
    for (int i = 0; i < 5; ++i) s += "    D" + std::to_string(i) + " = " + std::to_string(n * 0.37 + i) + "e-3\n";
    s += "    B0 = True\n    B1 = False\n    B2 = True\n";
    s += "    Mode = bmThird\n    Styles = [fsBold, fsUnderline]\n";
    // The #13#10 between two quoted pieces puts a line break inside the value, so reading Text
    // means joining quoted runs and character codes.
    s += "    Text = 'Item number " + k + " of the bench'#13#10'second line'\n";
    s += "    Color = clRed\n    Back = " + std::to_string(n * 1234 % 16777216) + "\n";
    s += "    Tag = " + k + "\n";
    s += "  end\n";
  }
  s += "end\n";
  return s;
}

// Runs at the start of every benchmark function, so the same classes are registered repeatedly
// within one process.
void RegisterBenchClasses() {
  RegisterClass<TBenchItem>();
  RegisterClass<TBenchForm>();
}

void BM_ReadFormDescription(benchmark::State& state) {
  RegisterBenchClasses();
  const std::string text = BenchText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<TComponent> form = ReadComponentFromText(text);
    benchmark::DoNotOptimize(form.get());
    // Releasing the form is kept off the clock, so the result covers reading alone.
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  // A plain count, not a rate: 1000 components give 20000 properties per iteration.
  state.counters["properties"] = static_cast<double>(state.range(0) * 20);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadFormDescription)->Arg(1000)->Unit(benchmark::kMillisecond);

// Many small components: the cost of inserting one must not grow with the
// number the owner already holds.
std::string ManyComponentsText(int components) {
  std::string s = "object BenchForm: TBenchForm\n";
  for (int n = 0; n < components; ++n) {
    const std::string k = std::to_string(n);
    s += "  object Item" + k + ": TBenchItem\n    Tag = " + k + "\n  end\n";
  }
  s += "end\n";
  return s;
}

void BM_ReadManyComponents(benchmark::State& state) {
  RegisterBenchClasses();
  const std::string text = ManyComponentsText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<TComponent> form = ReadComponentFromText(text);
    benchmark::DoNotOptimize(form.get());
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// With a constant cost per insertion, the tenfold larger count should take about ten times as
// long; a much bigger ratio points to a cost that grows with the owner's size.
BENCHMARK(BM_ReadManyComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteFormDescription(benchmark::State& state) {
  RegisterBenchClasses();
  // Parsed once outside the loop, so only writing is timed.
  std::unique_ptr<TComponent> form = ReadComponentFromText(BenchText(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    std::string text = WriteComponent(*form);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_WriteFormDescription)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelk
