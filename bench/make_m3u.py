#!/usr/bin/python3
"""Writes a deterministic M3U list shaped like an Xtream get.php answer: make_m3u.py N FILE."""
import random
import sys

GROUPS_LIVE = ["BR | Esportes", "BR | Notícias", "BR | Abertos", "BR | Infantil", "PT | Geral",
               "US | Entertainment", "BR | Documentários", "BR | Música", "Eventos PPV", "BR | Religiosos"]
GROUPS_VOD = ["Filmes | Lançamentos", "Filmes | Ação", "Filmes | Comédia", "Filmes | Drama", "VOD | 4K"]
GROUPS_SERIES = ["Séries | Netflix", "Séries | HBO", "Novelas | Globo", "Séries | Animes"]
WORDS = ["Rede", "Canal", "Mundo", "Brasil", "Sport", "News", "Cine", "Kids", "Max", "Plus", "Vida",
         "Arte", "Rio", "Sul", "Norte", "Mais", "Ação", "Família"]


def main():
    n, path = int(sys.argv[1]), sys.argv[2]
    rnd = random.Random(2026)
    base = "http://provider.example.com:8080"
    out = ["#EXTM3U"]
    for i in range(1, n + 1):
        kind = rnd.random()
        name = f"{rnd.choice(WORDS)} {rnd.choice(WORDS)} {i}"
        if kind < 0.7:
            group = rnd.choice(GROUPS_LIVE)
            name += rnd.choice([" HD", " FHD", " SD", " 4K", ""])
            logo = f"http://logos.example.com/channels/{i}.png"
            url = f"{base}/live/usuario123/senha456/{100000 + i}.ts"
        elif kind < 0.9:
            group = rnd.choice(GROUPS_VOD)
            name += f" ({1990 + i % 36})"
            logo = f"https://image.tmdb.org/t/p/w600_and_h900_bestv2/poster{i}.jpg"
            url = f"{base}/movie/usuario123/senha456/{200000 + i}.mp4"
        else:
            group = rnd.choice(GROUPS_SERIES)
            name += f" S{1 + i % 9:02d} E{1 + i % 20:02d}"
            logo = f"http://covers.example.com/series/{i}.jpg"
            url = f"{base}/series/usuario123/senha456/{300000 + i}.mkv"
        out.append(f'#EXTINF:-1 tvg-id="ch{i}.br" tvg-name="{name}" tvg-logo="{logo}" '
                   f'group-title="{group}",{name}')
        out.append(url)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
