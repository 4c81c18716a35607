#!/bin/sh
# Plays the game end to end: torvane runs headless on driver scripts against the dev server inside
# it, on the virtual clock, all on one fresh data directory, so that each run after the first is a
# restart that finds what the earlier ones left.
#
#   run-e2e.sh TORVANE WORK_DIRECTORY [--set NAME=VALUE]... [--devserver TORVANE_DEVSERVER] STEP...
#
# A step is one start of torvane on driver scripts, joined by "+" when one start plays several
# of them one after the other, each as often as a "*N" after it says (first-start.drv+game.drv*3),
# run as
#   TORVANE --headless --script SCRIPTS --data-dir WORK_DIRECTORY/data [--set NAME=VALUE]...
# Scripts named without a directory are this directory's. Each start runs in WORK_DIRECTORY (the
# screenshots a script takes land there); its script and output are kept as
# WORK_DIRECTORY/run-N.drv and run-N.out. Other steps:
#   set:NAME=VALUE       later starts run with --set NAME=VALUE
#   reset-server         the dev server forgets every account and login it kept (its certificates
#                        stay), as if its data had been lost
#   outside-server       starts TORVANE_DEVSERVER on a free port with a data directory of its own;
#                        later starts play against it, paced on the wall clock as such a server
#                        needs (headless_real_time), instead of against a server inside torvane.
#                        It is stopped when the steps end
#   absent:TEXT          no start's output so far holds TEXT (a request path that "requests" would
#                        have printed, for instance)
#   check:settled-coins  the last start settled a game for a new player (the last game_settle
#                        that "requests" printed, accepted) and then dumped the home page's
#                        "CoinValue", which shows that many coins, compact as the page writes them
#   check:video-diamonds the same start then claimed the diamond video once and dumped the home
#                        page's "DiamondValue": 60 and the video's diamonds for that game
#   check:drawn-cards    the last start dumped the reveal's "CardPanel" once per card of a luck box
#                        drawn by Ada; the dev server's store holds exactly those cards, in that order,
#                        as her newest, one draw of that many cards, and the tickets the screen showed
#   check:composed       the last start composed Grace's six Rough level 1 cards (the last accepted
#                        compose that "requests" printed) and dumped the revealed "CardPanel": the
#                        store holds only her two Rough level 2 cards, the old and the revealed one,
#                        and her tickets less the fee the ledger booked
#   store:QUERY|EXPECTED the dev server's store (sqlite3 on its devserver.db) answers QUERY with
#                        EXPECTED
#   pref:NAME|EXPECTED   the client's encrypted preference NAME, decrypted, is EXPECTED (nothing
#                        after the bar: none is stored)
#   check:profile        the last start dumped the profile's "NicknameValue", "UserIDValue" and
#                        then the coin and the diamond panel: the server holds that user with
#                        that nickname, and those coins and diamonds for that player
#   check:login-of:NAME  the login token the client keeps is one the server holds for the user
#                        NAME, and the user the profile showed last is NAME
#   check:received-diamonds the last start dumped the miner screen's title "DataValue" before and
#                        after receiving the income: it went up by what the server's last receipt
#                        credited, to the diamonds the server holds for Ada
#   check:rank-rows      the last start asked for the rank's second page and then dumped the rank's
#                        rows: one per player whose mine the server has paid
#   check:withdrawn-diamonds the last start dumped the withdraw screen's title "DataValue" before
#                        and after Ada's one withdrawal: it fell by the diamonds the server booked
#                        for it, to the diamonds the server holds for her
#   check:gun-bought     the last start bought gun 3 once and equipped it (accepted requests that
#                        "requests" printed), the shop's diamonds that it dumped before and after
#                        fell by the gun's 60, and it then settled a game with gun 3 in use
#   check:shared-link    the last start printed the clipboard ("clipboard") after sharing Alan's
#                        invitation: it ends in the link, the dev server's share_uri followed by the
#                        invite code the store holds for Alan; link:shared hands that link on
#   device:NAME          later starts run on the phone NAME (the first is "main"): the client's own
#                        files of the data directory (preferences, device identifier, chosen account)
#                        are put aside for the phone they belong to, the dev server's store stays
#   link:shared          the next start opens through the link check:shared-link found (--deep-link),
#                        as a friend who tapped the shared invitation
#   check:claimed-commission the last start dumped the invite screen's title "DataValue" before and
#                        after claiming Alan's one commission record: the store holds it received, and
#                        the title went up by its amount to the diamonds the server holds for Alan
# A start that logs a missing screen (a button that leads nowhere) fails.
# The steps stop at the first one that fails, with its exit code (1 for a failed check).
set -u

if [ $# -lt 3 ]; then
    echo "usage: run-e2e.sh TORVANE WORK_DIRECTORY [--set NAME=VALUE]... STEP..." >&2
    exit 2
fi
torvane=$1
work=$2
# Each start runs inside the work directory.
case "$torvane" in /*) ;; *) torvane=$(pwd)/$torvane ;; esac
shift 2
scripts=$(cd "$(dirname "$0")" && pwd)

settings=""
devserver=""
while [ $# -gt 0 ] && { [ "$1" = "--set" ] || [ "$1" = "--devserver" ]; }; do
    if [ $# -lt 2 ]; then
        echo "run-e2e.sh: $1 needs a value" >&2
        exit 2
    fi
    case "$1" in
        --set) settings="$settings --set $2" ;;
        --devserver) devserver=$2 ;;
    esac
    shift 2
done
server_pid=""
device=main
link_option=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null
        wait "$server_pid" 2>/dev/null
    fi
}
trap stop_server EXIT

fail() {
    echo "FAIL $1"
    exit 1
}

# The text of the last element named $1 that a "dump" printed into $2 (empty when it has none).
last_text() {
    awk -v name="\"name\": \"$1\"" '
        index($0, name) { inside = 1; text = ""; next }
        inside && /"text": / { sub(/^[^:]*: "/, ""); sub(/",?$/, ""); text = $0; inside = 0 }
        inside && /"visible": / { inside = 0 }
        END { print text }' "$2"
}

# The text of the first element named $1 that a "dump" printed into $2 (empty when it has none).
first_text() {
    awk -v name="\"name\": \"$1\"" '
        index($0, name) { inside = 1; next }
        inside && /"text": / { sub(/^[^:]*: "/, ""); sub(/",?$/, ""); print; exit }
        inside && /"visible": / { inside = 0 }' "$2"
}

# What the dev server's store answers to the query $1.
store() {
    sqlite3 -batch -noheader "$work/data/devserver/devserver.db" "$1"
}

# The coins of the last accepted game_settle request that "requests" printed into $1.
settled_coins() {
    grep -F '"path":"/api/v1/game/game_settle","status":200,"error":0,' "$1" | tail -n 1 |
        sed -n 's/.*"parameters":{"coin":\([0-9]*\),.*/\1/p'
}

# A count as the home page shows it: below 1000 as it is, else in thousands steps with two
# decimals at most and a letter (1234: 1.23K).
compact() {
    awk -v n="$1" 'BEGIN {
        split("K M G T", suffix, " ")
        if (n < 1000) { print n; exit }
        step = 0
        while (n >= 1000 && step < 4) { n /= 1000; step++ }
        text = sprintf("%.2f", n)
        sub(/0+$/, "", text); sub(/\.$/, "", text)
        print text suffix[step]
    }'
}

# "QUALITY LEVEL" of each card element named $1 that a "dump" printed into $2, one a line: the
# quality from its class card-type-N, the level from its "cardName" text.
dumped_cards() {
    awk -v name="\"name\": \"$1\"" '
        index($0, name) { inside = 1; quality = ""; next }
        inside && quality == "" && match($0, /"card-type-[0-9]+"/) {
            quality = substr($0, RSTART + 11, RLENGTH - 12)
        }
        inside && /"name": "cardName"/ { level_next = 1; next }
        inside && level_next && /"text": / {
            sub(/.*"text": "Level /, ""); sub(/",?$/, "")
            print quality " " $0
            inside = 0; level_next = 0
        }' "$2"
}

# The preference $1 as the client stored it in the data directory, decrypted: the DES key is the
# start of the device's identifier, the IV the shipped setting (empty when none is stored).
pref() {
    key=$(head -c 8 "$work/data/device-id" | od -An -tx1 | tr -d ' \n')
    iv=$(sed -n '/"prefs_iv"/,/}/s/.*"value": "\([0-9a-fA-F]*\)".*/\1/p' "$scripts/../../assets/settings.json")
    des() { openssl enc -des-cbc -provider legacy -provider default -K "$key" -iv "$iv" -a -A "$@"; }
    name=$(printf %s "$1" | des)
    value=$(grep -F "\"$name\": " "$work/data/prefs.json" | sed 's/.*": "\(.*\)",\{0,1\}$/\1/')
    [ -n "$value" ] && printf '%s\n' "$value" | des -d
}

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
run=0
for step in "$@"; do
    last="$work/run-$run.out"
    case "$step" in
        set:*)
            settings="$settings --set ${step#set:}"
            ;;
        absent:*)
            text=${step#absent:}
            for output in "$work"/run-*.out; do
                if grep -qF "$text" "$output"; then
                    fail "$step: $output holds it"
                fi
            done
            echo "== nothing holds $text"
            ;;
        check:settled-coins)
            coins=$(settled_coins "$last")
            [ -n "$coins" ] || fail "$step: $last shows no accepted game_settle"
            shown=$(last_text CoinValue "$last")
            [ "$shown" = "$(compact "$coins")" ] ||
                fail "$step: the game settled $coins coins, the home page shows '$shown'"
            echo "== the game settled $coins coins and the home page shows $shown"
            ;;
        check:video-diamonds)
            coins=$(settled_coins "$last")
            [ -n "$coins" ] || fail "$step: $last shows no accepted game_settle"
            claims=$(grep -cF '"path":"/api/v1/game/exchange_diamond","status":200,"error":0,' "$last")
            [ "$claims" -eq 1 ] || fail "$step: $claims accepted diamond claims, expected 1"
            # The dev server's video diamonds: 5, one more per 100 coins settled, at most 30.
            reward=$((5 + coins / 100))
            [ $reward -le 30 ] || reward=30
            shown=$(last_text DiamondValue "$last")
            [ "$shown" = "$(compact $((60 + reward)))" ] ||
                fail "$step: a game of $coins coins earns $reward diamonds, the home page shows '$shown'"
            echo "== the video after a game of $coins coins brought $reward diamonds: $shown"
            ;;
        outside-server)
            [ -n "$devserver" ] || fail "$step: no --devserver given"
            "$devserver" --port 0 --data-dir "$work/outside-server" >"$work/outside-server.out" \
                2>"$work/outside-server.log" &
            server_pid=$!
            # Waits for the server to say where it listens (or to die).
            while ! grep -q '^CA file: ' "$work/outside-server.out" 2>/dev/null; do
                kill -0 "$server_pid" 2>/dev/null || fail "$step: the server ended: $(cat "$work/outside-server.log")"
                sleep 0.1
            done
            origin=$(sed -n 's/^origin: //p' "$work/outside-server.out")
            ca_file=$(sed -n 's/^CA file: //p' "$work/outside-server.out")
            settings="$settings --set dev_origin=$origin --set ca_file=$ca_file --set headless_real_time=true"
            echo "== a server of its own at $origin"
            ;;
        check:drawn-cards)
            revealed=$(dumped_cards CardPanel "$last")
            count=$(echo "$revealed" | grep -c .)
            [ "$count" -gt 0 ] || fail "$step: $last shows no revealed card"
            ada="(SELECT id FROM users WHERE nickname = 'Ada')"
            held=$(store "SELECT quality || ' ' || level FROM (SELECT id, quality, level FROM miner_cards
                          WHERE user_id = $ada ORDER BY id DESC LIMIT $count) ORDER BY id")
            [ "$held" = "$revealed" ] ||
                fail "$step: the reveal showed '$(echo $revealed)', the server holds '$(echo $held)' as the newest cards"
            draws=$(store "SELECT count(*) || ' ' || sum(card_count) FROM miner_draws WHERE user_id = $ada")
            [ "$draws" = "1 $count" ] || fail "$step: the server holds the draws '$draws', expected one of $count cards"
            tickets=$(store "SELECT ticket FROM players WHERE user_id = $ada")
            shown=$(last_text DataValue "$last")
            [ "$tickets" = "$shown" ] || fail "$step: the server holds $tickets tickets, the luck box shows '$shown'"
            echo "== the server holds the $count cards revealed ($(echo "$revealed" | paste -sd, -)) and $tickets tickets"
            ;;
        check:composed)
            ids=$(grep -F '"path":"/api/v1/miner/compose","status":200,"error":0,' "$last" | tail -n 1 |
                sed -n 's/.*"card_ids":\[\([0-9,]*\)\].*/\1/p')
            [ "$(echo "$ids" | tr ',' '\n' | grep -c .)" -eq 6 ] || fail "$step: $last shows no accepted compose of six cards"
            grace="(SELECT id FROM users WHERE nickname = 'Grace')"
            # Her seed: a Rough level 2 card and six Rough level 1 ones, which the six ids name (the
            # store may give the new card one of their ids again).
            held=$(store "SELECT quality || ' ' || level FROM miner_cards WHERE user_id = $grace ORDER BY id" | paste -sd, -)
            [ "$held" = "1 2,1 2" ] ||
                fail "$step: after composing $ids the server holds Grace's cards '$held', expected two Rough level 2"
            revealed=$(dumped_cards CardPanel "$last" | head -n 1)
            [ "$revealed" = "1 2" ] || fail "$step: the reveal showed '$revealed', expected the new Rough level 2 card"
            tickets=$(store "SELECT ticket FROM players WHERE user_id = $grace")
            fee=$(store "SELECT -amount FROM movements WHERE user_id = $grace AND reason = 'composition'")
            [ "$tickets" = $((900 - fee)) ] ||
                fail "$step: Grace started with 900 tickets and paid $fee, the server holds $tickets"
            echo "== the cards $ids made one Rough level 2 card for $fee tickets: the server holds $held"
            ;;
        store:*)
            query=${step#store:}
            expected=${query##*|}
            query=${query%|*}
            answer=$(store "$query") || fail "$step: the store cannot be read"
            [ "$answer" = "$expected" ] || fail "$step: the server holds '$answer'"
            echo "== the server holds $expected for: $query"
            ;;
        pref:*)
            name=${step#pref:}
            expected=${name#*|}
            name=${name%%|*}
            answer=$(pref "$name")
            if [ "$answer" != "$expected" ]; then
                # A login token stays out of the output.
                [ "$name" != token ] || [ -z "$answer" ] || answer="a login token"
                fail "$step: the client keeps '$answer' (nothing when empty)"
            fi
            echo "== the client keeps '$expected' as $name"
            ;;
        check:profile)
            nickname=$(last_text NicknameValue "$last")
            id=$(last_text UserIDValue "$last")
            coins=$(first_text DataValue "$last")
            diamonds=$(last_text DataValue "$last")
            [ -n "$id" ] || fail "$step: $last shows no profile"
            held=$(store "SELECT u.nickname || ' ' || p.ticket || ' ' || p.diamonds FROM users u
                          JOIN players p ON p.user_id = u.id WHERE u.id = $id")
            [ "$held" = "$nickname $coins $diamonds" ] ||
                fail "$step: the profile shows $nickname (user $id) with $coins coins and $diamonds diamonds, the server holds '$held'"
            echo "== the profile shows what the server holds for user $id: $held"
            ;;
        check:login-of:*)
            name=${step#check:login-of:}
            token=$(pref token) || fail "$step: the client keeps no login token"
            hash=$(printf %s "$token" | sha256sum | cut -d ' ' -f 1)
            owner=$(store "SELECT u.nickname FROM login_tokens t JOIN users u ON u.id = t.user_id WHERE t.hash = '$hash'")
            [ "$owner" = "$name" ] || fail "$step: the client's login token belongs to '$owner'"
            shown=$(last_text NicknameValue "$last")
            [ "$shown" = "$name" ] || fail "$step: the profile showed '$shown'"
            echo "== the client is signed in as $name, and its profile shows $shown"
            ;;
        check:received-diamonds)
            before=$(first_text DataValue "$last")
            after=$(last_text DataValue "$last")
            credited=$(store "select r.diamonds from miner_receipts r join users u on u.id = r.user_id
                              where u.nickname = 'Ada' order by r.id desc limit 1")
            held=$(store "select p.diamonds from players p join users u on u.id = p.user_id where u.nickname = 'Ada'")
            [ -n "$credited" ] && [ "$credited" -gt 0 ] || fail "$step: the server credited no income"
            [ "$after" -eq $((before + credited)) ] ||
                fail "$step: the title went from $before to $after, the server credited $credited"
            [ "$after" -eq "$held" ] || fail "$step: the title shows $after, the server holds $held"
            echo "== the title went from $before to $after diamonds, as the server credited $credited"
            ;;
        check:withdrawn-diamonds)
            before=$(first_text DataValue "$last")
            after=$(last_text DataValue "$last")
            ada="(SELECT id FROM users WHERE nickname = 'Ada')"
            price=$(store "SELECT sum(diamonds) || ' ' || count(*) FROM withdrawals WHERE user_id = $ada")
            held=$(store "SELECT diamonds FROM players WHERE user_id = $ada")
            [ "${price#* }" = 1 ] || fail "$step: the server holds $price (diamonds, withdrawals), expected one"
            [ $((before - after)) -eq "${price% *}" ] ||
                fail "$step: the title went from $before to $after, the withdrawal cost ${price% *}"
            [ "$after" -eq "$held" ] || fail "$step: the title shows $after, the server holds $held"
            echo "== the title went from $before to $after diamonds, as the withdrawal cost ${price% *}"
            ;;
        check:rank-rows)
            grep -F '"path":"/api/v1/miner/rank"' "$last" | grep -qF '"page":2' ||
                fail "$step: the second page was not asked for"
            rows=$(grep -cF '"name": "Nickname"' "$last")
            ranked=$(store "select count(*) from miners where received > 0")
            [ "$rows" -eq "$ranked" ] || fail "$step: $rows rows shown, the server ranks $ranked players"
            echo "== the rank shows the $ranked players the server ranks"
            ;;
        check:gun-bought)
            bought=$(grep -cF '"path":"/api/v1/game/buy_equipment","status":200,"error":0,' "$last")
            [ "$bought" -eq 1 ] || fail "$step: $bought accepted purchases, expected 1"
            grep -F '"path":"/api/v1/game/buy_equipment"' "$last" | grep -qF '"parameters":{"equipment_id":3' ||
                fail "$step: the purchase was not for gun 3"
            grep -F '"path":"/api/v1/game/equipment_equip","status":200,"error":0,' "$last" |
                grep -qF '"parameters":{"equipment_id":3' || fail "$step: gun 3 was not equipped"
            before=$(first_text DataValue "$last")
            after=$(last_text DataValue "$last")
            [ $((before - after)) -eq 60 ] || fail "$step: the diamonds went from $before to $after, not down by 60"
            grep -qF ', gun 3, notices' "$last" || fail "$step: no player record with gun 3 in use"
            [ -n "$(settled_coins "$last")" ] || fail "$step: $last shows no accepted game_settle"
            echo "== gun 3 bought once for 60 diamonds ($before to $after), equipped and played"
            ;;
        check:shared-link)
            uri=$(sed -n 's/.*"share_uri": "\([^"]*\)".*/\1/p' "$scripts/../../assets/devserver/settings.json")
            code=$(store "SELECT invite_code FROM users WHERE nickname = 'Alan'")
            [ -n "$uri" ] && [ -n "$code" ] || fail "$step: no share_uri in the settings or no invite code for Alan"
            grep -qxF "$uri$code" "$last" || fail "$step: $last shows no clipboard ending in the link $uri$code"
            grep -qF "Join my team and earn daily profits" "$last" || fail "$step: the clipboard holds no invitation"
            echo "$uri$code" >"$work/shared-link"
            echo "== the clipboard holds the invitation with the link $uri$code"
            ;;
        device:*)
            name=${step#device:}
            mkdir -p "$work/phones/$device" "$work/phones/$name" "$work/data"
            for file in prefs.json device-id identity-user.json; do
                [ -e "$work/data/$file" ] && mv "$work/data/$file" "$work/phones/$device/$file"
                [ -e "$work/phones/$name/$file" ] && mv "$work/phones/$name/$file" "$work/data/$file"
            done
            device=$name
            echo "== on the phone $name"
            ;;
        link:shared)
            [ -s "$work/shared-link" ] || fail "$step: no link was shared (check:shared-link)"
            link_option="--deep-link $(cat "$work/shared-link")"
            ;;
        check:claimed-commission)
            before=$(first_text DataValue "$last")
            after=$(last_text DataValue "$last")
            alan="(SELECT id FROM users WHERE nickname = 'Alan')"
            amount=$(store "SELECT amount FROM team_commissions WHERE user_id = $alan AND received_at IS NOT NULL")
            held=$(store "SELECT diamonds FROM players WHERE user_id = $alan")
            [ -n "$amount" ] || fail "$step: the server holds no received commission record of Alan's"
            [ "$after" -eq $((before + amount)) ] ||
                fail "$step: the title went from $before to $after, the record brought $amount"
            [ "$after" -eq "$held" ] || fail "$step: the title shows $after, the server holds $held"
            echo "== the commission of $amount diamonds was claimed: the title went from $before to $after"
            ;;
        reset-server)
            echo "== the dev server forgets its accounts"
            rm -f "$work"/data/devserver/devserver.db "$work"/data/devserver/devserver.db-wal \
                "$work"/data/devserver/devserver.db-shm
            ;;
        *)
            run=$((run + 1))
            script="$work/run-$run.drv"
            out="$work/run-$run.out"
            echo "== run $run: $step"
            : >"$script"
            for part in $(echo "$step" | tr '+' ' '); do
                file=${part%\**}
                case "$file" in */*) ;; *) file="$scripts/$file" ;; esac
                times=1
                case "$part" in *\**) times=${part##*\*} ;; esac
                while [ "$times" -gt 0 ]; do
                    cat "$file" >>"$script" || exit 2
                    times=$((times - 1))
                done
            done
            # $settings and $link_option are split into their words on purpose: each is an option or its value.
            # shellcheck disable=SC2086
            (cd "$work" && "$torvane" --headless --script "$script" --data-dir "$work/data" $settings $link_option) >"$out" \
                2>"$work/run-$run.log"
            status=$?
            link_option=""
            cat "$out"
            if [ $status -ne 0 ]; then
                echo "run $run ($step) failed with exit code $status; line numbers count in $script; its log:"
                echo "$work/run-$run.log"
                tail -n 40 "$work/run-$run.log"
                exit $status
            fi
            # Every button a script taps leads to a screen that exists.
            missing=$(grep -F ' is missing: ' "$work/run-$run.log" | grep -F 'the screen ' | head -n 1)
            [ -z "$missing" ] || fail "run $run ($step) opened a screen that is not there: $missing"
            ;;
    esac
done
