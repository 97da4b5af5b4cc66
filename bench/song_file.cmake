# Song file: save a large song to a real file and open it again, at three sizes.
tw_add_bench(song_file_bench song_file_bench.cpp tw_song tw_midi)
# Song file: the memory a save adds and its time, the program's streamed writer next to one that
# builds the whole image first.
tw_add_bench(song_file_save_memory_bench song_file_save_memory_bench.cpp tw_song tw_midi)
