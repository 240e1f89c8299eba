// Typing into a text field, one key at a time, as the keyboard does.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ui/input/UITextField.h"

namespace {

std::vector<std::string> keys(int count)
{
    std::vector<std::string> typed;
    typed.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        typed.push_back(i % 3 == 0 ? "温" : std::string(1, static_cast<char>('0' + i % 10)));
    return typed;
}

// Ten thousand keys into one field, with a listener on every change as the screens have.
void BM_TypeTenThousandCharacters(benchmark::State& state)
{
    auto typed = keys(10000);
    for (auto _ : state) {
        auto field = std::make_shared<sf::UITextField>(sf::CGRect { 0, 0, 300, 40 });
        int changes = 0;
        field->addAction([&changes](sf::UIControl&) { ++changes; }, sf::UIControlEventEditingChanged);
        for (const auto& key : typed)
            field->insertText(key);
        benchmark::DoNotOptimize(changes);
    }
}
BENCHMARK(BM_TypeTenThousandCharacters)->Unit(benchmark::kMillisecond);

// A full field: type to the cap, then delete it all again.
void BM_FillAndEmptyAField(benchmark::State& state)
{
    auto typed = keys(static_cast<int>(sf::UIKeyInput::kMaxCharacters));
    for (auto _ : state) {
        sf::UITextField field;
        for (const auto& key : typed)
            field.insertText(key);
        while (field.hasText())
            field.deleteBackward();
    }
}
BENCHMARK(BM_FillAndEmptyAField)->Unit(benchmark::kMicrosecond);

} // namespace
