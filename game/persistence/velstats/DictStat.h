// A stat holding an ObservableDict<TKey, TValue> and its JSON text ({"_keys":[...],"_values":[...]}) in Current.
// Edits through the dictionary mark the stat dirty and rewrite Current; Set replaces the content from text. Stored
// text that does not parse leaves an empty dictionary and is kept in Current.
#pragma once

#include "engine/json/JsonUtility.h"
#include "game/persistence/ObservableDict.h"
#include "game/persistence/velstats/StringStat.h"

#include <memory>
#include <string>

namespace VelStats {

template <class TKey, class TValue> class DictStat final : public StringStat
{
public:
    using DictType = ZephonUtils::ObservableDict<TKey, TValue>;

    // An empty text gives an empty dictionary. Unreadable text throws engine::JsonError.
    explicit DictStat(const std::string& current) : StringStat(std::string())
    {
        auto dict = std::make_unique<DictType>();
        if (engine::JsonResult result = Fill(*dict, current); !result) throw engine::JsonError(result.Error());
        Adopt(std::move(dict));
        Current = engine::JsonUtility::ToJson(*_observableDict);
    }

    HeldType GetStatType() const override { return HeldTypeOf<DictType>(); }

    // Replaced by Reconstruct and by nothing else; do not keep the reference across a load.
    DictType& Dict() { return *_observableDict; }
    const DictType& Dict() const { return *_observableDict; }

    engine::JsonResult Reconstruct(const std::string& value) override
    {
        Current = value;
        auto dict = std::make_unique<DictType>();
        engine::JsonResult result = Fill(*dict, value);
        Adopt(std::move(dict));
        return result;
    }

protected:
    // Takes only a string. Malformed text throws engine::JsonError and changes nothing.
    bool SetValue(const StatValue& value) override
    {
        const std::string* text = std::get_if<std::string>(&value);
        if (!text) throw InvalidCastException();
        if (*text == Current) return false;
        if (engine::JsonResult result = Fill(*_observableDict, *text); !result) throw engine::JsonError(result.Error());
        Current = engine::JsonUtility::ToJson(*_observableDict);
        return BaseStat::SetValue(value);
    }

private:
    // Empty text is an empty dictionary.
    static engine::JsonResult Fill(DictType& dict, const std::string& text)
    {
        return dict.ReplaceFromJson(text.empty() ? std::string_view("{}") : std::string_view(text));
    }

    void Adopt(std::unique_ptr<DictType> dict)
    {
        _dictChanged.Reset();
        _observableDict = std::move(dict);
        _dictChanged = _observableDict->Changed.Subscribe([this] { OnDictChanged(); });
    }

    void OnDictChanged()
    {
        Current = engine::JsonUtility::ToJson(*_observableDict);
        SetIsDirty(true);
    }

    std::unique_ptr<DictType> _observableDict;
    engine::Subscription _dictChanged;
};

} // namespace VelStats
